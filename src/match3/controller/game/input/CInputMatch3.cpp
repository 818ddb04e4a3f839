/*
 * Turns a drag between neighbouring cells into a swap, and keeps the swap only if it fires
 * something. onDown opens a new attempt, onMove spends it and works out the two cells, and trySwap
 * tests the swap on the model before any move is counted. An accepted swap plays its slide first;
 * the triggers found beforehand fire when the slide completes. The gems and the trigger list are
 * therefore kept alive by the completion handler, which holds the run itself only weakly.
 */
#include "match3/controller/game/input/CInputMatch3.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/IVCGem.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/triggers/Trigger.h"
#include "match3/model/game/triggers/TriggerCombine.h"
#include "match3/model/game/triggers/TriggerSwap.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/utils/TweenUtils.h"

#include <cmath>

namespace match3 {

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.input.CInputMatch3"));
    return logger;
}

void CInputMatch3::listen() {
    // The base call comes first because it makes the adapter, or throws, so touchListener is set
    // for the two lines below.
    CInput::listen();
    touchListener->down = [this] { onDown(); };
    touchListener->move = [this] { onMove(); };
}

void CInputMatch3::onDown() {
    if (enabled)
        dragProcessed = false;
}

void CInputMatch3::onMove() {
    if (!enabled || !enabledMoves || dragProcessed || !touchListener || !touchListener->isDragging() || !canMove())
        return;
    // Spent before the cells are looked at, so a refused drag isn't tried again on each further
    // movement of the same touch.
    dragProcessed = true;
    const TouchPoint start = touchListener->startPoint();
    const TouchPoint stop = touchListener->stopPoint();
    const double pitch = BoardGeometry::pitch();
    const int ax = static_cast<int>(std::floor(start.x / pitch));
    const int ay = static_cast<int>(std::floor(start.y / pitch));
    const double dx = stop.x - start.x;
    const double dy = stop.y - start.y;
    // B is one step from A however long the drag is. With a pitch of 40, a drag from (50, 30) to
    // (135, 20) starts in cell 1,0 and has dx = 85, dy = -10, so B is 2,0.
    int bx = ax;
    int by = ay;
    // A tie goes horizontal; a drag back onto its start point has no direction and B stays A.
    if (std::abs(dx) >= std::abs(dy))
        bx += dx > 0 ? 1 : dx < 0 ? -1 : 0;
    else
        by += dy > 0 ? 1 : -1;
    const Grid& grid = *crun->game->grid;
    Cell* a = grid.getCellInViewport(ax, ay);
    Cell* b = grid.getCellInViewport(bx, by);
    if (a == nullptr || b == nullptr)
        return;
    if (!isAllowed(a) || !isAllowed(b)) {
        log().warn("onMove: restricted, can't use", a->toString(), b->toString());
        return;
    }
    trySwap(*a, *b);
}

void CInputMatch3::trySwap(Cell& a, Cell& b) {
    CGem& cgem = *crun->cgem;
    if (!cgem.canInteractWith(&a) || !cgem.canInteractWith(&b))
        return;
    // Cancelled before the outcome is known, so both refusals below arm the hint timer again.
    cancelHint();
    // A swap with itself would change nothing: refused like one, and no move.
    if (&a == &b || !cgem.canSwap(&a, &b)) {
        log().debug("onMove: can't swap");
        crun->vcgem->playMoveRejected({&a, &b});
        armHint();
        return;
    }
    // Taken before the exchange: a.gem and b.gem change with it, while gemA still names the gem
    // that started in A.
    const std::shared_ptr<Gem> gemA = a.gem;
    const std::shared_ptr<Gem> gemB = b.gem;
    for (const auto& gem : {gemA, gemB})
        if (gem)
            gem->interactedWith = true;

    CTrigger& ctrigger = *crun->ctrigger;
    // Combinations are looked for while both gems are in their own cells. If one is found, the
    // exchange below is skipped and the gems stay where they are in the model.
    TriggerCombine* combine = ctrigger.findTriggeredByCombine(a, b);
    Trigger* match = nullptr;
    TriggerSwap* swapped = nullptr;
    auto matches = std::make_shared<CTrigger::TriggerList>();
    if (combine == nullptr) {
        // The match search is given no cells, so the exchange is made for real to let it read the
        // board as it would be after the move.
        cgem.swap(a, b);
        ctrigger.findTriggeredByMatch(*matches);
        // The list can also hold matches elsewhere on the board. Only a triggered one that belongs
        // to a moved gem justifies the swap.
        for (const auto& moved : {gemA, gemB}) {
            if (match != nullptr || !moved)
                continue;
            for (Trigger* t : *matches)
                if (t->gem == moved.get() && t->isTriggered) {
                    match = t;
                    break;
                }
        }
        // Looked for even when a match was found, because finish fires both.
        swapped = ctrigger.findTriggeredBySwap(a, b);
    }
    Trigger* const trigger = combine != nullptr ? static_cast<Trigger*>(combine)
                             : match != nullptr ? match
                                                : static_cast<Trigger*>(swapped);
    if (trigger == nullptr) {
        log().debug("onMove: can't swap");
        // Exchanging the same two cells again restores the board.
        cgem.swap(a, b);
        for (const auto& gem : {gemA, gemB})
            if (gem)
                gem->interactedWith = false;
        crun->vcgem->playMoveRejected({&a, &b});
        armHint();
        return;
    }

    log().debug("onMove:", a.toString(), b.toString(), trigger->className());
    // Reached only with a trigger in hand, so refused swaps cost no move.
    crun->startMove();
    for (const auto& gem : {gemA, gemB})
        if (gem) {
            gem->isInteracting = true;
            gem->touch();
        }
    // Every gem a trigger of the move names stays owned until the slide has played: one it
    // matches with may leave the board meanwhile, and is read when the trigger fires.
    auto kept = std::make_shared<std::vector<std::shared_ptr<Gem>>>();
    for (Trigger* t : *matches)
        CTrigger::holdGems(*t, *kept);
    for (const Trigger* t : {static_cast<const Trigger*>(combine), static_cast<const Trigger*>(swapped)})
        if (t != nullptr)
            CTrigger::holdGems(*t, *kept);
    const std::weak_ptr<CGameRun> run = crun->weak_from_this();
    Cell* const cellA = &a;
    Cell* const cellB = &b;
    auto finish = [run, gemA, gemB, kept, matches, cellA, cellB, combine, hasMatch = match != nullptr, swapped] {
        // If the run ended during the slide, nothing below may touch its cells or triggers, so the
        // lock comes first.
        const std::shared_ptr<CGameRun> owner = run.lock();
        if (!owner)
            return;
        for (const auto& gem : {gemA, gemB})
            if (gem) {
                gem->isInteracting = false;
                gem->touch();
            }
        CTrigger& triggers = *owner->ctrigger;
        if (combine != nullptr) {
            triggers.processTriggered(*combine);
            return;
        }
        // The swap is reported before the matches and the swap trigger are processed, while the
        // cells still hold the exchanged gems.
        owner->cgem->onSwapped(*cellA, *cellB);
        if (hasMatch)
            triggers.processTriggeredList(*matches);
        if (swapped != nullptr)
            triggers.processTriggered(*swapped);
    };
    // The view may return no animation; the move then finishes at once.
    const std::shared_ptr<rt::Animatable> slide = crun->vcgem->playMoveAccepted({&a, &b}, trigger);
    if (slide)
        orvane::TweenUtils::onComplete(slide, std::move(finish), true);
    else
        finish();
}

} // namespace match3
