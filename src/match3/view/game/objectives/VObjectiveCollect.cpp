/*
 * Keeps the count of a collect objective in step with the ghosts flying to its icon. Setup copies
 * the objective's numbers, has the subclass build the icon, then adds the label and tick and lays
 * them out. Subclasses launch ghosts through flyGhost, which moves units from flying to collected
 * and so refreshes the label. A dynamic objective also corrects quantity whenever it signals an
 * update.
 */
#include "match3/view/game/objectives/VObjectiveCollect.h"

#include "match3/model/game/objectives/ObjectiveCollect.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/tween/Timeline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace match3 {

VObjectiveCollect::VObjectiveCollect(CGameRun& crun) : VObjectiveFly(crun) {}

void VObjectiveCollect::setup(const VObjectiveData& data) {
    VObjectiveFly::setup(data);
    objectiveCollect = dynamic_cast<ObjectiveCollect*>(objective);
    if (objectiveCollect) {
        quantity = static_cast<std::int32_t>(objectiveCollect->quantity);
        collected = static_cast<std::int32_t>(objectiveCollect->collected);
    }
    addDisplay();
    addLabel();
    addComplete();
    updateCompletion();
    reposition();
    if (objectiveCollect && objectiveCollect->isDynamic()) {
        updated_ = objectiveCollect->signalUpdated.add([this] { updateObjective(); });
    }
}

// The slot's lambda holds a bare this, so it is unhooked before the item goes. Zero marks that
// there is no slot.
void VObjectiveCollect::cleanup() {
    if (updated_ && objectiveCollect)
        objectiveCollect->signalUpdated.remove(updated_);
    updated_ = 0;
    VObjectiveFly::cleanup();
}

void VObjectiveCollect::updateCompletion() {
    const std::int32_t remaining = std::max(0, quantity - collected);
    if (label)
        label->setText(std::to_string(remaining));
    // Once ticked, the tick stays whatever later counts say.
    if (remaining == 0 && !ticked_) {
        ticked_ = true;
        if (label)
            label->setVisible(false);
        if (complete)
            complete->setVisible(true);
    }
}

// Solves for quantity so that quantity - collected - flying equals what the board holds. With
// quantity 10, collected 3 and flying 2, shown is 5; if the board now holds 7, quantity becomes
// 12. The label then reads 12 - 3 = 9, and falls to 7 when the 2 in the air land.
void VObjectiveCollect::updateObjective() {
    if (!objectiveCollect)
        return;
    const auto onBoard = static_cast<std::int32_t>(objectiveCollect->quantity);
    const std::int32_t shown = quantity - (collected + flying);
    if (shown != onBoard)
        quantity += onBoard - shown;
    updateCompletion();
}

void VObjectiveCollect::reposition() {
    if (label)
        orvane::Container::setWidth(*label, displaySize);
    const double labelWidth = label ? orvane::Container::getWidth(*label) : displaySize;
    // The icon is placed by its own origin, at 50, 50 for a label 100 wide, so an icon has to be
    // centred on that origin. Label and tick share the line at y 120.
    if (display)
        display->setPosition(std::floor(labelWidth / 2), std::floor(displaySize / 2.0));
    if (label)
        label->setPosition(0, displaySize + gap);
    if (complete)
        complete->setPosition(std::floor((labelWidth - orvane::Container::getWidth(*complete)) / 2), displaySize + gap);
}

// The ghost must already have a parent and display must be set. The item must be owned by a
// shared_ptr, since the callback holds it until the landing.
std::shared_ptr<rt::Animatable> VObjectiveCollect::flyGhost(const std::shared_ptr<rt::DisplayObject>& ghost,
                                                            const rt::DisplayObject& from, std::int32_t units,
                                                            std::function<void()> release) {
    collectBegin(units);
    auto flight = playFly(ghost, from, *display);
    auto self = std::static_pointer_cast<VObjectiveCollect>(shared_from_this());
    orvane::TweenUtils::on("onComplete", flight, [self, ghost, units, release = std::move(release)] {
        // The ghost leaves the stage before release hands its view back for reuse.
        ghost->removeFromParent();
        if (release)
            release();
        self->collectComplete(units);
    });
    return flight;
}

} // namespace match3
