// The level play flow: plays one level from the level preview to its recorded result. The level's
// document is loaded and its run built before anything is spent; then a life is spent, the start
// counted and queued, the screen moved to the board, the run opened and played. At its end the
// result is queued, a failure offers the preview again as a retry, and the return to the track
// applies the result: a success gives the life back and credits the coins.
#pragma once

#include "match3/controller/app/CController.h"
#include "match3/controller/game/seams/ICGame.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace match3 {

class CGameRun;
class CLevels;
class IVCLevels;
class Level;
class LevelNext;
class LevelResult;

class CGame : public CController, public ICGame {
public:
    explicit CGame(CMain* cmain);
    ~CGame() override;

    using CController::cmain;

    // The match-3 run.
    std::shared_ptr<CGameRun> createRunner() override;

    // Resolves with what follows the level once the play, and any retry started from its end, has
    // returned to the track. A document that cannot be loaded or read rejects with that error, with
    // no life spent and nothing queued.
    orvane::Promise<std::shared_ptr<LevelNext>> playLevel(std::shared_ptr<Level> level);
    // Queues the result's action; a failure offers the retry, anything else returns.
    orvane::Promise<std::shared_ptr<LevelNext>> endLevel(std::shared_ptr<LevelResult> result);

protected:
    // The board views of the app's factory table, before the run's init (none: the engine's null
    // views).
    void prepareRun(CGameRun& run) override;

    // Back to the track, the result applied; on a success the life given back, the coins credited
    // and the success hooks played, then the next-level hook.
    orvane::Promise<std::shared_ptr<LevelNext>> endLevelReturn(std::shared_ptr<LevelResult> result);
    // An edition's hook after a success; resolves with the result.
    virtual orvane::Promise<std::shared_ptr<LevelResult>> endLevelActions(std::shared_ptr<LevelResult> result);

    // The level view-controller when the app's is one, else one that passes at once.
    IVCLevels& vclevels();
    CLevels& clevels();

private:
    std::shared_ptr<CGameRun> running_;
};

} // namespace match3
