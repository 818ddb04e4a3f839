/*
 * Shows the player a possible move after a spell of idleness. Going idle starts a timer, its
 * expiry picks a move and has the gem view highlight it, and waking cancels both timer and
 * highlight. One move at most is highlighted, because each start cancels the previous one first.
 */
#include "match3/controller/game/help/CHelp.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/IVCGem.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/moves/Move.h"
#include "orvane/log/Log.h"
#include "runtime/random/Random.h"

#include <algorithm>

namespace match3 {

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.help.CHelp"));
    return logger;
}

CHelp::~CHelp() = default;

void CHelp::setEnabled(bool on) {
    enabled_ = on;
    if (on)
        delayMoveHighlight();
}

void CHelp::wake() {
    cancelMoveHighlight();
}

void CHelp::idle() {
    delayMoveHighlight();
}

void CHelp::delayMoveHighlight() {
    if (!enabled_)
        return;
    rt::Loop& loop = rt::Loop::current();
    // The callback holds only a weak token, so a timer that fires after this controller is gone
    // does nothing.
    std::weak_ptr<CHelp*> weak = token_;
    // Remembered because the timer must be cleared on the loop that created it.
    timerLoop_ = &loop;
    timer_ = loop.setTimeout(highlightDelay, [weak] {
        if (auto self = weak.lock())
            (*self)->startMoveHighlight();
    });
}

void CHelp::startMoveHighlight(std::shared_ptr<Move> move) {
    cancelMoveHighlight();
    if (!enabled_)
        return;
    if (!move) {
        const CTrigger::MoveList& moves = crun->ctrigger->findMoves(false);
        if (moves.empty())
            return;
        const auto& restricted = crun->cinput->restrictedCells;
        if (restricted) {
            // The first move within the restricted cells wins. If none fits, the choice below
            // draws on the whole list.
            for (const auto& candidate : moves) {
                if (candidate->isInRestricted(*restricted)) {
                    log().debug("startMoveHighlight: using restricted");
                    move = candidate;
                    break;
                }
                log().debug("startMoveHighlight: discarding", candidate->toString());
            }
        }
        if (!move && highlightBest) {
            log().debug("startMoveHighlight: best");
            move = moves.front();
        } else if (!move) {
            log().debug("startMoveHighlight: random");
            // Not the rules' stream: when a hint shows must not change how the level plays.
            const auto pick = static_cast<std::size_t>(rt::Random::shared().next() * static_cast<double>(moves.size()));
            // With 7 moves and a draw of 0.5, 3.5 is cut to index 3. The min keeps the index
            // inside the list should the product reach its size.
            move = moves[std::min(pick, moves.size() - 1)];
        }
    }
    log().debug("startMoveHighlight: using", move->toString());
    moveHighlighted = std::move(move);
    crun->vcgem->playHighlighted(*moveHighlighted);
}

void CHelp::cancelMoveHighlight() {
    if (moveHighlighted) {
        // The field is emptied before the view is called, so a nested cancel would not stop the
        // same move twice.
        const std::shared_ptr<Move> shown = std::move(moveHighlighted);
        moveHighlighted.reset();
        crun->vcgem->stopHighlighted(*shown);
    }
    if (timer_ && timerLoop_ != nullptr)
        timerLoop_->clearTimer(*timer_);
    timer_.reset();
}

} // namespace match3
