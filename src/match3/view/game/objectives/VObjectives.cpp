/*
 * Keeps a row of objective items matching the game's list of objectives. Setup makes an item for
 * each objective that passes the filters, then follows the game's signals to add, remove or
 * rebuild items. Items are children of vwrapper, which the layout arranges, while a map finds them
 * by objective. Size changes and removals go through reposition, which fits the wrapper inside the
 * padding before the layout runs.
 */
#include "match3/view/game/objectives/VObjectives.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/Objective.h"
#include "match3/view/game/objectives/VObjective.h"
#include "match3/view/game/objectives/VObjectivesBackground.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "orvane/scene/layouts/LayoutHorizontal.h"

#include <algorithm>

namespace match3 {

// The wrapper has to exist before the layout, which takes a bare pointer to it, and before setup,
// which may add items to it straight away.
VObjectives::VObjectives(CGameRun& crun, std::string panelMode, bool onlyUncomplete)
    : VGameContainer(crun), mode(std::move(panelMode)), onlyUncompleteObjectives(onlyUncomplete) {
    vwrapper = std::make_shared<orvane::Container>();
    addChild(vwrapper);
    layout = std::make_shared<orvane::LayoutHorizontal>(vwrapper.get(), 30, "center", "top");
    spacing.setPadding(30);
    setup(orvane::Value::object());
}

// Fills only empty makers, so one registered earlier stays in force and a second call changes
// nothing.
void VObjectives::registerMakers() {
    auto& makers = Match3Theme::viewMakers();
    if (!makers.objectives)
        makers.objectives = [](Match3Theme&, CGameRun& crun, const std::string& mode, bool onlyUncomplete) {
            return std::make_shared<VObjectives>(crun, mode, onlyUncomplete);
        };
    if (!makers.objectivesBackground)
        makers.objectivesBackground = [](Match3Theme&, CGameRun& crun, bool onlyUncomplete,
                                         const ObjectivesBackdrop& backdrop) -> std::shared_ptr<VObjectives> {
            auto panel = std::make_shared<VObjectivesBackground>(crun, onlyUncomplete);
            // Spacing and background are set before the height, because setH repositions the panel
            // and that sizes the picture from the margins.
            panel->spacing.setup(backdrop.spacing);
            panel->addBackground(backdrop.background);
            panel->setH(backdrop.height);
            return panel;
        };
    // The app's own views (the level preview) hold the theme's panel of that mode.
    if (!makers.objectivesView)
        makers.objectivesView = [](Match3Theme& theme, CGameRun& crun, const std::string& mode,
                                   bool onlyUncomplete) -> std::shared_ptr<orvane::Container> {
            if (mode == DIALOG)
                return theme.createVObjectivesDialog(crun, onlyUncomplete);
            if (mode == GAME)
                return theme.createVObjectivesGame(crun);
            if (mode == EDITOR)
                return theme.createVObjectivesEditor(crun);
            // Any mode other than the three above gets the message panel.
            return theme.createVObjectivesMessage(crun);
        };
}

// Without a game nothing is hooked up and listening_ stays false, so a later call can still do it.
// Once listening, a repeated call adds no second set of items or slots.
void VObjectives::setup(const orvane::Value& data) {
    VGameContainer::setup(data);
    if (!crun->game || listening_)
        return;
    for (const auto& objective : crun->game->objectives)
        addObjective(objective.get());
    added_ = crun->game->signalObjectiveAdded.add([this](Objective* o) { addObjective(o); });
    removed_ = crun->game->signalObjectiveRemoved.add([this](Objective* o) { removeObjective(o); });
    changed_ = crun->game->signalObjectiveChanged.add([this](Objective* o) { changeObjective(o); });
    listening_ = true;
}

// The slots hold a bare this, so they are removed while the panel is still whole. Clearing
// listening_ lets setup hook up again.
void VObjectives::cleanup() {
    if (listening_ && crun->game) {
        crun->game->signalObjectiveAdded.remove(added_);
        crun->game->signalObjectiveRemoved.remove(removed_);
        crun->game->signalObjectiveChanged.remove(changed_);
    }
    listening_ = false;
    VGameContainer::cleanup();
}

// An objective that is null, not displayed, or already successful in a panel of uncompleted ones
// gets no item, and so no entry in the map.
void VObjectives::addObjective(Objective* objective) {
    auto* vc = dynamic_cast<VCObjectives*>(crun->vcobjectives.get());
    if (!objective || !vc || !vc->isDisplayed(*objective))
        return;
    if (onlyUncompleteObjectives && objective->isSuccess())
        return;
    auto item = vc->createVObjective(*objective, mode);
    if (!item)
        return;
    vobjectives_[objective] = item;
    vwrapper->addChild(item);
}

void VObjectives::removeObjective(Objective* objective) {
    auto found = vobjectives_.find(objective);
    if (found == vobjectives_.end())
        return;
    // This copy keeps the item alive after the map entry is erased, so that it can still be
    // detached and disposed.
    auto item = found->second;
    vobjectives_.erase(found);
    item->removeFromParent();
    item->dispose();
    reposition();
}

// Rebuilds the item from scratch, which also runs the filters again: with
// onlyUncompleteObjectives, an objective that has just succeeded loses its item and gets no new
// one.
void VObjectives::changeObjective(Objective* objective) {
    removeObjective(objective);
    addObjective(objective);
}

// Null for an objective without an item. The map keeps ownership, so the pointer mustn't be kept
// past the item's removal.
VObjective* VObjectives::getVObjectiveByObjective(const Objective* objective) const {
    auto found = vobjectives_.find(objective);
    return found == vobjectives_.end() ? nullptr : found->second.get();
}

void VObjectives::setW(double value) {
    VGameContainer::setW(value);
    reposition();
}

// Items get the height left inside the vertical padding: a panel of 160 with 30 above and below
// gives them 100.
void VObjectives::setH(double value) {
    VGameContainer::setH(value);
    for (auto& [objective, item] : vobjectives_)
        item->setH(value - spacing.paddingV());
    reposition();
}

void VObjectives::reposition() {
    vwrapper->setPosition(spacing.paddingL, spacing.paddingT);
    // An open size leaves the row at its measured size.
    if (explicitWidth_ >= 0)
        vwrapper->setW(std::max(0.0, explicitWidth_ - spacing.paddingH()));
    if (explicitHeight_ >= 0)
        vwrapper->setH(std::max(0.0, explicitHeight_ - spacing.paddingV()));
    // Runs last because the row is arranged within the wrapper's new size.
    if (layout)
        layout->update();
}

} // namespace match3
