/*
 * Drives one skeleton through a booster's use, with move_ as the single running flight and
 * unfollow_ as the open subscription to the grid's selection. playPromptBegin subscribes; cancel,
 * after-use, cleanup and the destructor each end the subscription. playBeforeUse keeps the hit
 * tween in animTween so that playAfterUse can wait for the rest of it. A subclass has to set
 * skeleton, for instance through createSkeletal, or the plays return none.
 */
#include "match3/view/game/animations/boosters/VAnimationBoosterSkeletal.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

// The selection callback holds a raw this, so the subscription must end before the object does.
VAnimationBoosterSkeletal::~VAnimationBoosterSkeletal() {
    unfollow();
}

std::shared_ptr<const rt::SkeletonData> VAnimationBoosterSkeletal::skeletalData(const std::string& name) const {
    auto* app = crun ? dynamic_cast<CMain*>(crun->cmain) : nullptr;
    return app && app->cassets ? app->cassets->getBoosterSkeletal(name) : nullptr;
}

// Without data skeleton is left as it was, and the caller gets null.
std::shared_ptr<orvane::SkeletalAnimation> VAnimationBoosterSkeletal::createSkeletal(const std::string& name) {
    auto data = skeletalData(name);
    if (!data)
        return nullptr;
    auto asset = std::make_shared<orvane::SkeletalAsset>(name, std::move(data), std::nullopt);
    skeleton = std::make_shared<orvane::SkeletalAnimation>(asset, nullptr);
    return skeleton;
}

std::shared_ptr<rt::Tween> VAnimationBoosterSkeletal::moveToCell(const Cell& cell, double time) {
    if (!skeleton)
        return nullptr;
    const rt::Point to = toGridPoint(cell.gridX, cell.gridY);
    // The time grows with the distance from where the skeleton is now: 1000 pixels take 0.1 + 0.7
    // = 0.8 s.
    if (time == 0)
        time = 0.1 + 0.0007 * std::hypot(to.x - skeleton->x(), to.y - skeleton->y());
    // The newest selection takes over from a move still on its way.
    if (move_)
        move_->kill();
    move_ = rt::Loop::current().juggler().to(skeleton, time, {{"x", to.x}, {"y", to.y}});
    return move_;
}

void VAnimationBoosterSkeletal::onCellChange(Cell* cell) {
    if (cell)
        moveToCell(*cell);
}

void VAnimationBoosterSkeletal::follow() {
    // A filled unfollow_ doubles as the mark of being subscribed, so a second prompt does not add
    // a second callback.
    if (unfollow_ || !crun || !crun->game || !crun->game->grid)
        return;
    const rt::SlotId id = crun->game->grid->signalCellSelected.add([this](Cell* cell) { onCellChange(cell); });
    // The game may go before this animation does.
    std::weak_ptr<Game> game = crun->game;
    // Captures the weak game and the slot id but not this; once the game is gone there is nothing
    // left to remove.
    unfollow_ = [game, id] {
        if (const auto live = game.lock(); live && live->grid)
            live->grid->signalCellSelected.remove(id);
    };
}

void VAnimationBoosterSkeletal::unfollow() {
    if (!unfollow_)
        return;
    // A moved-from std::function has an unspecified value, so it is set to null by hand. That lets
    // a repeated unfollow return early and a later follow subscribe again.
    const std::function<void()> leave = std::move(unfollow_);
    unfollow_ = nullptr;
    leave();
}

std::shared_ptr<rt::Animatable> VAnimationBoosterSkeletal::playPromptBegin(Cell* cell) {
    if (!skeleton)
        return nullptr;
    skeleton->setEnabled(true);
    // The corner has to be set before moveToCell, as the flight starts from the skeleton's current
    // position.
    skeleton->setPosition(screenW(), screenH());
    // Subscribing comes before the check for a cell, so a prompt opened without one still sends
    // the skeleton off at the first selection.
    follow();
    if (!cell)
        return nullptr;
    auto entry = moveToCell(*cell, 1.2);
    std::weak_ptr<orvane::SkeletalAnimation> weak = skeleton;
    orvane::TweenUtils::onStart(entry, [weak] {
        if (auto shown = weak.lock())
            shown->play("idle", true);
    });
    return entry;
}

// Only builds the tween: playPromptCancel puts it on the juggler itself, playAfterUse places it in
// a queue behind the hit. The caller must have checked skeleton. On a 1000 × 2000 screen the path
// leads through (800, 1600) to (1000, 2000).
std::shared_ptr<rt::Tween> VAnimationBoosterSkeletal::leave(double time) {
    const double W = screenW();
    const double H = screenH();
    rt::TweenVars travel;
    travel.path("x", "y", {{W - 200, H - 400}, {W, H}});
    auto back = rt::Tween::to(skeleton, time, travel);
    std::weak_ptr<orvane::SkeletalAnimation> weak = skeleton;
    orvane::TweenUtils::onStart(back, [weak] {
        if (auto shown = weak.lock())
            shown->playAndDisable("hide").done();
    });
    return back;
}

std::shared_ptr<rt::Animatable> VAnimationBoosterSkeletal::playPromptCancel() {
    unfollow();
    if (!skeleton)
        return nullptr;
    // A flight still under way would write x and y against the way back.
    if (move_)
        move_->kill();
    auto back = leave(0.5);
    rt::Loop::current().juggler().add(back);
    return back;
}

std::shared_ptr<rt::Animatable> VAnimationBoosterSkeletal::playBeforeUse(Cell*, rt::DisplayObject*) {
    if (!skeleton)
        return nullptr;
    skeleton->setEnabled(true);
    // The hit's full length is needed to turn the offset into a wait: a hit of 1 s with an offset
    // of -0.3 gives 0.7 s, and the last 0.3 s overlap the effect.
    const double hit = skeleton->getDuration(animHit);
    animTween = skeleton->tween({animHit});
    if (animHitDelay == 0)
        return animTween;
    // The effect starts before the hit has played out; no wait when the offset eats it all.
    const double early = hit + animHitDelay;
    // With an offset of -1.2 on a hit of 1 s the effect may start at once; animTween stays set for
    // playAfterUse all the same.
    if (early <= 0)
        return nullptr;
    auto wait = orvane::TweenUtils::wait(early);
    rt::Loop::current().juggler().add(wait);
    return wait;
}

std::shared_ptr<rt::Animatable> VAnimationBoosterSkeletal::playAfterUse(rt::DisplayObject*) {
    unfollow();
    if (!skeleton)
        return nullptr;
    // Stays null with a zero offset, because playBeforeUse then returned the hit tween itself to
    // wait on.
    std::shared_ptr<rt::Tween> hit;
    if (animHitDelay != 0 && animTween) {
        // Runs again from its start without starting the hit animation again.
        hit = animTween;
        hit->onStart = nullptr;
        hit->rewind();
    }
    return orvane::TweenUtils::queue(hit, leave(1));
}

void VAnimationBoosterSkeletal::cleanup() {
    unfollow();
    // Dropping the pointer alone would not stop the flight, and the skeleton could go on moving
    // after its return to the pool.
    if (move_)
        move_->kill();
    move_.reset();
    animTween.reset();
}

} // namespace match3
