// The hint controller of a run: after the player has been idle for a while, shows one of the
// moves the trigger controller finds (a random one, or the best one while a tutorial runs).
#pragma once

#include "match3/controller/game/CGameController.h"
#include "runtime/loop/Loop.h"

#include <memory>
#include <optional>

namespace match3 {

class Move;

class CHelp : public CGameController {
public:
    static constexpr unsigned DELAY = 7000;

    using CGameController::CGameController;
    ~CHelp() override;

    // Time from arming to showing a hint (ms).
    unsigned highlightDelay = DELAY;
    // Show the best move instead of a random one.
    bool highlightBest = false;
    // The move on show, or none.
    std::shared_ptr<Move> moveHighlighted;

    bool enabled() const { return enabled_; }
    // Switching on arms the hint timer; switching off stops nothing, but a timer that fires while
    // off shows nothing.
    virtual void setEnabled(bool enabled);

    // The board moves again.
    void wake() override;
    // The idle chain's last step.
    void idle() override;
    // Arms a one-shot timer of highlightDelay; only the newest one is remembered.
    virtual void delayMoveHighlight();
    // Shows the move, or one found in the viewport.
    virtual void startMoveHighlight(std::shared_ptr<Move> move = nullptr);
    virtual void cancelMoveHighlight();

protected:
    bool enabled_ = false;

private:
    // Timers hold only this token's weak side, so one firing after the controller is gone does
    // nothing.
    std::shared_ptr<CHelp*> token_ = std::make_shared<CHelp*>(this);
    std::optional<rt::TimerId> timer_;
    rt::Loop* timerLoop_ = nullptr;
};

} // namespace match3
