/*
 * Shows a hinted move as a looping timeline on the gem views the move names, and undoes it when
 * the hint ends. playHighlightedMove builds the timeline together with a closure that undoes its
 * effect, then hands the timeline to the juggler. The hint can end by a new hint or dispose, which
 * run that closure through stopHint, or by hideHighlightedMove, which drops the closure and works
 * from the move it is given.
 */
#include "match3/view/game/games/VGameMatch3.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerCross.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerFly.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerLine.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerZone.h"
#include "match3/view/game/gems/match3/VGemMatch3.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"

namespace match3 {

namespace {

// A null grid, a null gem and a view of another type all give null, so callers test just the
// result.
VGemMatch3* match3ViewOf(const VGrid* vgrid, const std::shared_ptr<Gem>& gem) {
    if (!vgrid || !gem)
        return nullptr;
    return dynamic_cast<VGemMatch3*>(vgrid->getVGemByGem(*gem));
}

// A repeat count of 0 means endless here, so the timeline runs until it is killed.
std::shared_ptr<rt::Timeline> repeating() {
    auto line = std::make_shared<rt::Timeline>();
    line->setRepeatCount(0);
    line->setRepeatDelay(1);
    return line;
}

} // namespace

void VGameMatch3::registerAnimations() {
    VGame::registerAnimations();
    registerAnimation<VAnimationTestPowerCross>();
    registerAnimation<VAnimationTestPowerLine>();
    registerAnimation<VAnimationTestPowerZone>();
    registerAnimation<VAnimationTestPowerFly>();
}

// The destructor stops the timeline but leaves the gem views as they are; putting them back
// belongs to dispose.
VGameMatch3::~VGameMatch3() {
    if (hightlightTween)
        hightlightTween->kill();
}

// The closure is moved to a local and the member cleared before the call, so a nested stopHint
// finds nothing left to run. The explicit null is needed because a moved-from std::function has an
// unspecified state.
void VGameMatch3::stopHint() {
    if (hightlightTween) {
        hightlightTween->kill();
        hightlightTween.reset();
    }
    if (settleHint_) {
        const std::function<void()> settle = std::move(settleHint_);
        settleHint_ = nullptr;
        settle();
    }
}

void VGameMatch3::dispose() {
    stopHint();
    VGame::dispose();
}

void VGameMatch3::playHighlightedMove(const Move& move) {
    VGame::playHighlightedMove(move);
    // The previous hint must end before the member is overwritten, or its endless timeline would
    // play on with no handle to kill it.
    stopHint();
    if (const auto* swap = dynamic_cast<const MoveSwap*>(&move)) {
        VGemMatch3* a = match3ViewOf(vgrid.get(), swap->swapped[0]);
        VGemMatch3* b = match3ViewOf(vgrid.get(), swap->swapped[1]);
        const Cell* cellA = swap->swapped[0] ? swap->swapped[0]->cell : nullptr;
        const Cell* cellB = swap->swapped[1] ? swap->swapped[1]->cell : nullptr;
        if (!a || !b || !cellA || !cellB)
            return;
        hightlightTween = repeating();
        // Both nudges start at time 0 and so play together, each view getting the other gem's cell
        // as its target.
        hightlightTween->insert(a->playMoveHighlightedSwap(*cellB), 0);
        hightlightTween->insert(b->playMoveHighlightedSwap(*cellA), 0);
        // The closure holds the views weakly, so it neither keeps a removed gem view alive nor
        // touches a destroyed one.
        std::weak_ptr<rt::DisplayObject> weakA = a->weak_from_this(), weakB = b->weak_from_this();
        const Cell* toA = cellA;
        const Cell* toB = cellB;
        settleHint_ = [weakA, weakB, toA, toB] {
            auto viewA = weakA.lock();
            auto viewB = weakB.lock();
            if (viewA)
                static_cast<VGemMatch3&>(*viewA).stopMoveHighlightedSwap(*toB);
            if (viewB)
                static_cast<VGemMatch3&>(*viewB).stopMoveHighlightedSwap(*toA);
        };
    } else if (const auto* tap = dynamic_cast<const MoveTap*>(&move)) {
        VGemMatch3* view = match3ViewOf(vgrid.get(), tap->target);
        // A null target already gives a null view, so the test stops before target->cell is read.
        if (!view || !tap->target->cell)
            return;
        hightlightTween = repeating();
        hightlightTween->insert(view->playMoveHighlightedTap(), 0);
        std::weak_ptr<rt::DisplayObject> weak = view->weak_from_this();
        settleHint_ = [weak] {
            if (auto shown = weak.lock())
                static_cast<VGemMatch3&>(*shown).stopMoveHighlightedTap();
        };
    }
    if (hightlightTween)
        rt::Loop::current().juggler().add(hightlightTween);
}

void VGameMatch3::hideHighlightedMove(const Move& move) {
    VGame::hideHighlightedMove(move);
    // The move's own views are put back below.
    settleHint_ = nullptr;
    // With the closure gone this just kills the timeline, so the views are not put back twice.
    stopHint();
    if (const auto* swap = dynamic_cast<const MoveSwap*>(&move)) {
        VGemMatch3* a = match3ViewOf(vgrid.get(), swap->swapped[0]);
        VGemMatch3* b = match3ViewOf(vgrid.get(), swap->swapped[1]);
        const Cell* cellA = swap->swapped[0] ? swap->swapped[0]->cell : nullptr;
        const Cell* cellB = swap->swapped[1] ? swap->swapped[1]->cell : nullptr;
        if (a && b && cellA && cellB) {
            a->stopMoveHighlightedSwap(*cellB);
            b->stopMoveHighlightedSwap(*cellA);
        }
    } else if (const auto* tap = dynamic_cast<const MoveTap*>(&move)) {
        if (VGemMatch3* view = match3ViewOf(vgrid.get(), tap->target))
            view->stopMoveHighlightedTap();
    }
}

} // namespace match3
