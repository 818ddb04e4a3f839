// The objectives controller of a run: moves, gem deaths and layer changes to the objectives,
// combos, cell weights for aiming, the level's outcome at idle, the success sequence with the
// end-of-level bonus, the continue offer, and the level's result.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Booster;
class Cell;
class LevelResult;
class Objective;
class PackOfBoosters;
struct GridRect;

class CObjectives : public CGameController {
public:
    static constexpr unsigned STATE_NONE = 0;
    static constexpr unsigned STATE_SUCCESS = 1;
    static constexpr unsigned STATE_FAILURE = 2;

    using CGameController::CGameController;

    // Success has been decided; nothing is decided again.
    bool success = false;
    // Set when play starts; until then nothing is counted and no move may start.
    bool enabled = false;
    bool enabledChecks = true;

    // Resolves once with the level's result.
    orvane::Promise<std::shared_ptr<LevelResult>> resultPromise() const { return result_.promise(); }

    // The idle chain's first step: combos reset, then, when enabled, update and check.
    virtual orvane::Promise<bool> onIdle();
    // Each objective's update; signalUpdated for those that changed.
    virtual void update();
    // Decides the outcome: false when checks are off or already decided, true while playing on;
    // else settles after the success sequence or the continue offer.
    virtual orvane::Promise<bool> check();
    // The combined state (runs every objective's check).
    unsigned getState();
    bool isTriggered() { return getState() != STATE_NONE; }

    // False when not enabled or a limit is spent.
    virtual bool canMove() const;
    virtual void onMove();
    virtual void onTriggerMatch(Cell& cell);
    virtual void onProcessedTriggeredComplete();
    virtual void onDeath(Cell& cell);
    virtual void onAddLayer(Cell& cell);
    virtual void onDeathLayer(Cell& cell);
    // Cells of bounds with a gem, but from, weighted by every objective, best first (ties keep
    // board order).
    virtual std::vector<Cell*> getObjectiveCells(const GridRect& bounds, const Cell* from);

    virtual orvane::Promise<bool> playSuccess();
    // The continue offer for the failed objective; resumes play when bought, else abandons.
    virtual orvane::Promise<bool> playFailure(Objective& objective);
    // Pays the pack; rejects with "cancelled" when the payment is refused.
    virtual orvane::Promise<bool> purchaseContinueBooster(const PackOfBoosters& pack);
    // Applies the bought continue through the boosters controller; `from` is where its
    // animation starts (the offer's button), none headless.
    virtual orvane::Promise<bool> useContinueBooster(std::shared_ptr<Booster> booster,
                                                     rt::DisplayObject* from = nullptr);

    // The result as "failure" or "quit"; a second resolution has no effect.
    void abandonGame();
    void quitGame();

protected:
    void resolveResult(std::shared_ptr<LevelResult> result);

    orvane::Deferred<std::shared_ptr<LevelResult>> result_;
    bool resolved_ = false;
};

} // namespace match3
