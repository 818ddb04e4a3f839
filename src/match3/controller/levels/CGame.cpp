/*
 * Carries one play of a level from loading to the return to the level list, as a chain of
 * promises. Playing loads the level, builds its run, takes a life, opens the game and runs it. The
 * result then goes to the ending, where a failure offers a retry while a success or a quit goes
 * straight back. The way back processes the result and, on success, gives the rewards and shows
 * the closing steps. Callbacks can outlive this controller, so those that use it test a life token
 * first.
 */
#include "match3/controller/levels/CGame.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCLevels.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/levels/CLevels.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/viewcontroller/VCController.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"

#include <stdexcept>

namespace match3 {

namespace {

using orvane::Promise;
using orvane::Reason;
using Next = std::shared_ptr<LevelNext>;
using Result = std::shared_ptr<LevelResult>;

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.CGame"));
    return log;
}

// Has to come before the first use of a captured this. The weak token does not keep the controller
// alive; once it has expired, the throw ends the callback before it touches a destroyed object.
void checkAlive(const std::weak_ptr<void>& life) {
    if (life.expired())
        throw Reason(orvane::Err::REBOOTING);
}

} // namespace

CGame::CGame(CMain* cmain) : CController(cmain), ICGame(*cmain) {}

CGame::~CGame() = default;

std::shared_ptr<CGameRun> CGame::createRunner() {
    return std::make_shared<CGameRunMatch3>();
}

void CGame::prepareRun(CGameRun& run) {
    cmain->giveRunViewControllers(run);
}

IVCLevels& CGame::vclevels() {
    if (!cmain->vclevels)
        throw std::logic_error("CGame: the app has no level view-controller");
    return *cmain->vclevels;
}

// A dynamic_cast of a null pointer gives null, so a missing controller and one of another type
// both end in the throw below.
CLevels& CGame::clevels() {
    auto* levels = dynamic_cast<CLevels*>(cmain->clevels.get());
    if (!levels)
        throw std::logic_error("CGame: the app has no levels controller");
    return *levels;
}

Promise<Next> CGame::playLevel(std::shared_ptr<Level> level) {
    if (!level)
        throw std::logic_error("playLevel: no level");
    log().info("playLevel:", level->id);
    // Taken before the chain starts and captured by value, so that a callback can test it without
    // reading this.
    std::weak_ptr<void> life = lifeToken();
    // Nothing is spent on a level that never loads: its document first (usually cached by the
    // preview), and its run built, which reads the document.
    return clevels().loadLevelData(level).then([this, life, level] {
        checkAlive(life);
        std::shared_ptr<CGameRun> run = createGame(level);
        cmain->cplayer->addLives(-1);
        ++level->played;
        cmain->member->addAction("level/start", {{"level", level->trackingId()}});
        // The run lives here until the play has returned to the track or the next play begins.
        running_ = run;
        // The callbacks hold the run weakly, which leaves its lifetime to running_. If the run is
        // gone when a step comes up, lock() gives null and the step ends as cancelled.
        std::weak_ptr<CGameRun> weak = run;
        return vclevels()
            .transitionLevelListToGame(run->vgame)
            .then([weak] {
                auto played = weak.lock();
                if (!played)
                    throw Reason(orvane::Err::CANCELLED);
                return played->startGame();
            })
            .then(
                [this, life](bool) {
                    checkAlive(life);
                    cmain->save();
                },
                [this, life](const Reason& reason) {
                    // Returning normally from this handler lets the chain go on, so runGame is
                    // still tried after a failed opening. The save happens here too, because the
                    // life has been taken and the play counted by now. If the run itself is gone,
                    // the next step cancels the play.
                    checkAlive(life);
                    log().warn("playLevel: the opening failed", reason.toString());
                    cmain->save();
                })
            .then([weak] {
                auto played = weak.lock();
                if (!played)
                    throw Reason(orvane::Err::CANCELLED);
                return played->runGame();
            })
            .then([this, life](const Result& result) {
                checkAlive(life);
                return endLevel(result);
            });
    });
}

Promise<Next> CGame::endLevel(Result result) {
    if (!result || !result->level)
        throw std::logic_error("endLevel: no level");
    const std::shared_ptr<Level> level = result->level;
    // Whatever is neither a success nor a failure counts as a quit.
    const char* word = result->isSuccess() ? "success" : result->isFailure() ? "failure" : "quit";
    log().info("endLevel:", level->id, word);
    cmain->member->addAction(std::string("level/") + word,
                             {{"level", level->trackingId()}, {"score", result->score}, {"stars", result->stars}});
    if (result->isSuccess())
        if (const auto& analytics = cmain->external()->analytics())
            analytics->event("level", level->trackingIndex());
    // A quit skips the retry dialog just as a success does; the code below is for failures.
    if (!result->isFailure())
        return endLevelReturn(std::move(result));
    std::weak_ptr<void> life = lifeToken();
    // The preview again, as a retry: its play is this play's outcome; closing it returns.
    return vclevels().showLevelDialog(level, result).otherwise([this, life, result](const Reason& reason) {
        checkAlive(life);
        log().info("endLevel: no retry of", result->level->id, reason.toString());
        return endLevelReturn(result);
    });
}

Promise<Next> CGame::endLevelReturn(Result result) {
    std::weak_ptr<void> life = lifeToken();
    return vclevels()
        .transitionGameToLevelList()
        .otherwise([](const Reason& reason) { log().warn("endLevelReturn: the way back failed", reason.toString()); })
        .then([this, life, result]() -> Promise<Next> {
            checkAlive(life);
            const std::shared_ptr<Level> level = result->level;
            vclevels().unloadLevel(level);
            // Drops this controller's hold on the run; the steps below work from the captured
            // result instead.
            running_.reset();
            // Comes before the success test, so failures and quits are processed as well. The
            // value is kept for the last step of a success.
            const Next next = clevels().processLevelResult(result);
            if (!result->isSuccess())
                return Promise<Next>::resolvedWith(next);
            // Gives back the life that playLevel took: a success comes to -1 + 1 = 0, while a
            // failure or a quit stays at -1.
            cmain->cplayer->addLives(1);
            cmain->cplayer->addCoins(result->coins, "level", level->trackingId(), false);
            return vclevels()
                .showLevelSuccess(result)
                .then([this, life, result](bool) {
                    // Tested again in each of these steps, since the controller can go away while
                    // a screen is showing.
                    checkAlive(life);
                    return endLevelActions(result);
                })
                .then([this, life](const Result& shown) {
                    checkAlive(life);
                    return vclevels().playLevelEnd(shown);
                })
                .then([this, life, next](const Result&) {
                    checkAlive(life);
                    return vclevels().playLevelNext(next);
                });
        });
}

// A step between the success screen and playLevelEnd that adds no wait of its own: the same result
// comes back in a promise that is already resolved.
Promise<Result> CGame::endLevelActions(Result result) {
    return Promise<Result>::resolvedWith(std::move(result));
}

} // namespace match3
