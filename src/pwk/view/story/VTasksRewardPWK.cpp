/*
 * Plays a task reward with a skeletal gift standing in for the header's icon. createDisplay
 * prepares the hidden skeleton, playOpen swaps it in and moves it to the centre, and playCredit
 * sends off the packs, ends the gift and brings the icon back. Both play methods return a timeline
 * already handed to the juggler, and both use the base version when the skeleton is null.
 */
#include "pwk/view/story/VTasksRewardPWK.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace pwk {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("pwk.view.story.VTasksRewardPWK"));
    return log;
}

constexpr const char* IDLE = "idle";
constexpr const char* OPEN = "open";
constexpr const char* IDLE_OPEN = "idle_open";
constexpr const char* END = "end";

} // namespace

void VTasksRewardPWK::createDisplay() {
    VTasksReward::createDisplay();
    const auto data = cmain->cassets ? cmain->cassets->getSkeletal(SKELETON) : nullptr;
    if (!data) {
        log().warn(std::string("gift skeleton not loaded, the icon opens instead: ") + SKELETON);
        // Leaving skeleton null is what sends playOpen and playCredit to the base class.
        return;
    }
    skeleton = std::make_shared<orvane::SkeletalAnimation>(std::make_shared<orvane::SkeletalAsset>(SKELETON, data),
                                                           cmain->sounds);
    skeleton->setToFrame(IDLE);
    skeleton->setVisible(false);
    skeleton->setTouchable(false);
    addChild(skeleton);
}

VTasksRewardPWK::Animation VTasksRewardPWK::playOpen() {
    if (!skeleton)
        return VTasksReward::playOpen();
    auto timeline = std::make_shared<rt::Timeline>();
    auto self = std::static_pointer_cast<VTasksRewardPWK>(shared_from_this());
    // The juggler holds the timeline, so the callback takes a weak pointer and does not keep a
    // removed header alive. The gift's place is read when the call runs, and the icon and skeleton
    // change over in one step.
    timeline->call(
        [weak = std::weak_ptr<VTasksRewardPWK>(self)] {
            auto header = weak.lock();
            if (!header)
                return;
            const rt::Point place = header->getGiftPosition();
            header->gift->setVisible(false);
            header->skeleton->setPosition(place.x, place.y);
            header->skeleton->setVisible(true);
            header->skeleton->setEnabled(true);
        },
        0);
    const rt::Point centre = getCentralPosition();
    auto move = rt::Tween::to(skeleton, OPEN_MOVE,
                              rt::TweenVars{{"x", centre.x}, {"y", centre.y}}.ease(rt::ease::easeOutCubic));
    // The opening starts on arrival: one run of "open", then "idle_open" in a loop until
    // playCredit.
    move->onComplete = [weak = std::weak_ptr<orvane::SkeletalAnimation>(skeleton)] {
        if (auto s = weak.lock()) {
            s->play(OPEN, false);
            s->queue(IDLE_OPEN, true);
        }
    };
    timeline->insert(move, 0);
    // The timeline ends half-way through the opening, which plays on.
    const double half = skeleton->getDuration(OPEN) / 2;
    if (half > 0)
        timeline->append(std::make_shared<rt::Tween>(this, half));
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

VTasksRewardPWK::Animation VTasksRewardPWK::playCredit(const Packs& boosters) {
    if (!skeleton)
        return VTasksReward::playCredit(boosters);
    auto timeline = std::make_shared<rt::Timeline>();
    // Without a booster controller of this type no packs fly, but the gift still plays its end.
    if (auto* vcboosters = dynamic_cast<match3::VCPlayerBoosters*>(cmain->vcboosters.get())) {
        std::vector<match3::PackOfBoosters> packs;
        // Null entries are dropped, since the flight takes the packs by value.
        for (const auto& pack : boosters)
            if (pack)
                packs.push_back(*pack);
        // The start lies 200 above the skeleton's own point and is turned into global coordinates,
        // because the flight leaves this header.
        const rt::Point from = localToGlobal({skeleton->x(), skeleton->y() - PACKS_ABOVE});
        if (auto flight = vcboosters->playCreditPacks(packs, from))
            timeline->insert(flight, 0);
    }
    // Appended, so it begins when the flight is over, or at once if there was none.
    auto end = std::make_shared<rt::Tween>(this, skeleton->getDuration(END));
    end->onStart = [weak = std::weak_ptr<orvane::SkeletalAnimation>(skeleton)] {
        if (auto s = weak.lock())
            s->play(END, false);
    };
    timeline->append(end);
    timeline->onComplete =
        [weak = std::weak_ptr<VTasksRewardPWK>(std::static_pointer_cast<VTasksRewardPWK>(shared_from_this()))] {
            auto self = weak.lock();
            if (!self || !self->skeleton)
                return;
            // Puts back the state createDisplay left, at the icon's current place, so that the
            // next reward can open from the start.
            const rt::Point place = self->getGiftPosition();
            self->skeleton->setPosition(place.x, place.y);
            self->skeleton->setToFrame(IDLE);
            self->skeleton->setEnabled(false);
            self->skeleton->setVisible(false);
            self->gift->setVisible(true);
        };
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

} // namespace pwk
