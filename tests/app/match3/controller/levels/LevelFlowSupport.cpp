/*
 * Stands in for both the level screens and the player, so that a level can be played without a
 * display or a person. The recorder notes each hook as a short string and answers at once, except
 * for the retry dialog, which can start a new play. The driver takes each run through give(),
 * counts how often its board comes to rest, and on each pump() sends at most one move or quits.
 * One move per rest is the rule that keeps touches off a board that is still moving.
 */
#include "app/match3/controller/levels/LevelFlowSupport.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/controller/levels/CGame.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "pwk/view/game/games/VGamePWK.h"
#include "runtime/display/Scene.h"
#include "runtime/display/TouchPhase.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

namespace levels_testing {

using orvane::Promise;

Promise<void> RecordingVCLevels::transitionLevelListToGame(std::shared_ptr<match3::IVGame> vgame) {
    // A null board gets its own wording, so a test expecting "toGame" fails if the flow passes
    // none.
    calls.push_back(vgame ? "toGame" : "toGame without a board");
    return Promise<void>::resolvedWith();
}

Promise<void> RecordingVCLevels::transitionGameToLevelList() {
    calls.push_back("toTrack");
    return Promise<void>::resolvedWith();
}

Promise<bool> RecordingVCLevels::showLevelSuccess(std::shared_ptr<match3::LevelResult> result) {
    calls.push_back("success " + std::to_string(result->coins));
    return Promise<bool>::resolvedWith(true);
}

Promise<std::shared_ptr<match3::LevelResult>>
RecordingVCLevels::playLevelEnd(std::shared_ptr<match3::LevelResult> result) {
    // The type is read before the result is moved into the promise below.
    calls.push_back("end " + result->type);
    return Promise<std::shared_ptr<match3::LevelResult>>::resolvedWith(std::move(result));
}

Promise<std::shared_ptr<match3::LevelNext>> RecordingVCLevels::playLevelNext(std::shared_ptr<match3::LevelNext> next) {
    calls.push_back("next " + (next->level ? next->level->id : std::string("none")) + " " + next->type);
    return Promise<std::shared_ptr<match3::LevelNext>>::resolvedWith(std::move(next));
}

Promise<std::shared_ptr<match3::LevelNext>>
RecordingVCLevels::showLevelDialog(std::shared_ptr<match3::Level> level, std::shared_ptr<match3::LevelResult> result) {
    calls.push_back("retry " + level->id + " " + (result ? result->type : std::string("none")));
    // Each accepted retry uses up one of retries; at zero the promise rejects with "cancelled".
    if (retries <= 0)
        return Promise<std::shared_ptr<match3::LevelNext>>::rejectedWith("cancelled");
    --retries;
    match3::CMain* app = cmain;
    // Play in the preview: the lives gate, then a new play of the same level.
    return app->cplayer->withLives().then(
        [app, level](bool) { return dynamic_cast<match3::CGame&>(*app->cgame).playLevel(level); });
}

void RecordingVCLevels::unloadLevel(std::shared_ptr<match3::Level> level) {
    calls.push_back("unload " + level->id);
}

void RunDriver::give(match3::CGameRun& run) {
    // A game already present means that the run was initialised before it got here. The flag is
    // never set back, so one such run is enough to fail the check.
    if (run.game)
        allBeforeInit = false;
    // Every run gets fresh counters; a watcher left from an earlier run keeps updating its own
    // object.
    current_ = std::make_shared<Driven>();
    // The weak pointer keeps the driver from prolonging the run's life.
    current_->run = run.weak_from_this();
    // Runs beyond the list repeat its last entry: with Lose and Win, runs 0, 1 and 2 give Lose,
    // Win and Win. The list must hold at least one entry.
    current_->play = plays[std::min<std::size_t>(static_cast<std::size_t>(runs), plays.size() - 1)];
    ++runs;
    // The moves come as touches of a scripted source.
    run.cinput->touchListener = std::make_shared<match3::ScriptedTouchSource>();
    watchIdle(current_);
}

// Each promise reports one rest, so the watcher asks again after every one and stops once the run
// is gone.
void RunDriver::watchIdle(const std::shared_ptr<Driven>& driven) {
    auto run = driven->run.lock();
    if (!run)
        return;
    run->getIdlePromise().then([driven](bool) {
        ++driven->idles;
        watchIdle(driven);
    });
}

void RunDriver::pump() {
    if (!current_)
        return;
    Driven& driven = *current_;
    auto run = driven.run.lock();
    // A won level's final scene on the edition's screen ends on a tap, as a player ends it.
    if (auto* screen = run ? dynamic_cast<pwk::VGamePWK*>(run->vgame.get()) : nullptr;
        screen && screen->isWaitingForTap() && !driven.tapped) {
        if (rt::Scene* scene = rt::Scene::current()) {
            // Set only when a scene exists, so without one the next pump tries again.
            driven.tapped = true;
            const rt::Point at = screen->localToGlobal({screen->w() / 2, screen->h() / 2});
            // Began and ended at the same point, the middle of the screen, make a tap.
            scene->touchProcessor().enqueue(0, rt::TouchPhase::began, at.x, at.y);
            scene->touchProcessor().enqueue(0, rt::TouchPhase::ended, at.x, at.y);
        }
        return;
    }
    // Play has not begun, the level is being won or is over, or the board still moves.
    if (!run || !run->cinput->touchListener || run->cobjectives->success ||
        run->cobjectives->resultPromise().completed() || driven.idles == driven.movedAt)
        return;
    if (driven.play == Play::Quit) {
        // Marks this rest as used, so nothing more is sent until the board has rested again.
        driven.movedAt = driven.idles;
        run->cobjectives->quitGame();
        return;
    }
    // Done once, before the first move: the limit drops to 1, so that single move uses it up.
    if (driven.play == Play::Lose && !driven.started)
        for (const auto& objective : run->game->objectives)
            if (auto* limit = dynamic_cast<match3::ObjectiveMoves*>(objective.get()))
                limit->moves = 1;
    driven.started = true;
    // If no move could be sent, movedAt stays as it was and the next pump tries again.
    if (send(*run, driven.play == Play::Win))
        driven.movedAt = driven.idles;
}

bool RunDriver::send(match3::CGameRun& run, bool best) {
    auto* touch = dynamic_cast<match3::ScriptedTouchSource*>(run.cinput->touchListener.get());
    if (!touch)
        return false;
    // The search lists the best move first; the losing game takes the last one. A move is a swap
    // of two neighbours or a tap on a gem that goes off by itself.
    const match3::Cell* from = nullptr;
    const match3::Cell* to = nullptr;
    // With best set, the loop stops at the first usable move; otherwise it runs on and keeps the
    // last one. Moves whose gems have no cell are passed over.
    for (const auto& move : run.ctrigger->findMoves(false)) {
        if (const auto* tap = dynamic_cast<const match3::MoveTap*>(move.get())) {
            if (!tap->target || !tap->target->cell)
                continue;
            // Equal cells mark a tap for the choice at the end.
            from = to = tap->target->cell;
        } else if (const auto* swap = dynamic_cast<const match3::MoveSwap*>(move.get())) {
            if (!swap->swapped[0] || !swap->swapped[1] || !swap->swapped[0]->cell || !swap->swapped[1]->cell)
                continue;
            from = swap->swapped[0]->cell;
            to = swap->swapped[1]->cell;
        } else {
            continue;
        }
        if (best)
            break;
    }
    if (!from)
        return false;
    const double pitch = match3::BoardGeometry::pitch();
    // Aims at the middle of the cell: with a pitch of 114, column 2 gives 2.5 * 114 = 285.
    const double x0 = (from->gridX + 0.5) * pitch;
    const double y0 = (from->gridY + 0.5) * pitch;
    if (from == to)
        touch->tap(x0, y0);
    else
        touch->drag(x0, y0, (to->gridX + 0.5) * pitch, (to->gridY + 0.5) * pitch);
    // Counts moves over all runs, and only those really sent.
    ++moves;
    return true;
}

} // namespace levels_testing
