/*
 * Runs the guided steps of ten levels. findScript looks a name up in a table of member functions
 * and returns a callable that starts the script on a run. A script works out its zones at once,
 * while the run is certainly there, then returns a promise chain that holds the run only weakly.
 * Steps after the first go through next, which breaks the chain if the run has gone, and each
 * script ends by hiding the overlay.
 */
#include "pwk/controller/tutorial/CTutorialPWK.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/IVGameTutorial.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/Objective.h"
#include "orvane/Err.h"

namespace pwk {

using orvane::Promise;
using orvane::Reason;
using orvane::TutorialTarget;
using orvane::Value;

namespace {

// Every step after the first needs the run and this controller still there.
template <class F> auto next(std::weak_ptr<match3::CGameRun> run, F step) {
    // The previous step's value is ignored. The run is tested when that step finishes, not when
    // the chain is built; the throw skips the steps that remain, the closing hideStep among them.
    return [run, step](const Value&) {
        if (run.expired())
            throw Reason(orvane::Err::CANCELLED);
        return step();
    };
}

} // namespace

CTutorialPWK::CTutorialPWK(match3::CMain* main, bool testing) : CTutorial(main, testing) {
    // A level without a row here has no script, so a new one needs both a method and a row.
    scripts_ = {
        {"level_1", &CTutorialPWK::level_1},   {"level_2", &CTutorialPWK::level_2},
        {"level_3", &CTutorialPWK::level_3},   {"level_4", &CTutorialPWK::level_4},
        {"level_6", &CTutorialPWK::level_6},   {"level_10", &CTutorialPWK::level_10},
        {"level_20", &CTutorialPWK::level_20}, {"level_30", &CTutorialPWK::level_30},
        {"level_40", &CTutorialPWK::level_40}, {"level_63", &CTutorialPWK::level_63},
    };
}

CTutorialPWK::Script CTutorialPWK::findScript(const std::string& name) {
    const auto found = scripts_.find(name);
    // An empty Script means there is none, as for "level_5".
    if (found == scripts_.end())
        return nullptr;
    const auto method = found->second;
    // The callable keeps a raw this, so it must not outlive the controller.
    return [this, method](match3::CGameRun& run) { return (this->*method)(run); };
}

std::shared_ptr<rt::DisplayObject> CTutorialPWK::getFirstObjective(match3::CGameRun& run, std::string_view kind) {
    // objectiveTarget returns a callable, and the trailing call resolves it right away. The result
    // is null both when there is no target and when the first one holds something other than a
    // display object.
    const TutorialTarget target = objectiveTarget(run.weak_from_this(), kind)();
    if (target.empty())
        return nullptr;
    const auto* object = std::get_if<std::shared_ptr<rt::DisplayObject>>(&target.front().value);
    return object ? *object : nullptr;
}

Promise<Value> CTutorialPWK::moveThenObjective(match3::CGameRun& run, const std::string& moveId,
                                               std::vector<Cell> cells, rt::Rectangle zone, const std::string& tapId,
                                               std::string_view kind) {
    std::weak_ptr<match3::CGameRun> weak = run.weak_from_this();
    // Passed on as a callable and not resolved here, unlike in getFirstObjective.
    auto objective = objectiveTarget(weak, kind);
    return moveStep(weak, moveId, std::move(cells), zone)
        .then(next(weak, [this, tapId, objective] { return tapStep(tapId, std::nullopt, objective); }))
        .then(next(weak, [this] { return hideStep(); }));
}

Promise<Value> CTutorialPWK::moveThenTap(match3::CGameRun& run, const std::string& moveId, std::vector<Cell> cells,
                                         rt::Rectangle zone, const std::string& tapId) {
    std::weak_ptr<match3::CGameRun> weak = run.weak_from_this();
    return moveStep(weak, moveId, std::move(cells), zone)
        .then(next(weak, [this, tapId] { return tapStep(tapId); }))
        .then(next(weak, [this] { return hideStep(); }));
}

Promise<Value> CTutorialPWK::level_1(match3::CGameRun& run) {
    // The zone covers columns 3 to 5 and rows 3 to 4; the move swaps the two cells of its
    // right-hand column.
    return moveThenObjective(run, "game.match3", {{5, 3}, {5, 4}}, zoneOf(run, 3, 3, 3, 2), "game.collect", "gem");
}

Promise<Value> CTutorialPWK::level_2(match3::CGameRun& run) {
    std::weak_ptr<match3::CGameRun> weak = run.weak_from_this();
    // The single cell (4, 4) is the lower one of the first swap, and the second step allows only
    // that cell.
    const rt::Rectangle line = zoneOf(run, 4, 4, 1, 1);
    return moveStep(weak, "game.match4", {{4, 3}, {4, 4}}, zoneOf(run, 2, 3, 4, 2))
        .then(next(weak,
                   [this, weak, line] {
                       return moveStep(weak, "game.killLine", {{4, 4}}, line);
                   }))
        .then(next(weak, [this] { return tapStep("game.powers"); }))
        .then(next(weak, [this] { return hideStep(); }));
}

Promise<Value> CTutorialPWK::level_3(match3::CGameRun& run) {
    std::weak_ptr<match3::CGameRun> weak = run.weak_from_this();
    // Cell (4, 5) is not part of the swap but lies just below its left cell, so this step depends
    // on how the board stands after the match.
    const rt::Rectangle power = zoneOf(run, 4, 5, 1, 1);
    return moveStep(weak, "game.matchZone", {{4, 4}, {5, 4}}, zoneOf(run, 2, 3, 4, 3))
        .then(next(weak,
                   [this, weak, power] {
                       return moveStep(weak, "game.killZone", {{4, 5}}, power);
                   }))
        .then(next(weak, [this] { return hideStep(); }));
}

Promise<Value> CTutorialPWK::level_4(match3::CGameRun& run) {
    // Here the zone is no larger than the swap: column 8, rows 0 and 1.
    return moveThenTap(run, "game.cupcake.use", {{8, 0}, {8, 1}}, zoneOf(run, 8, 0, 1, 2), "game.cupcake.match6");
}

Promise<Value> CTutorialPWK::level_6(match3::CGameRun& run) {
    return moveThenTap(run, "game.layer.match", {{5, 3}, {5, 4}}, zoneOf(run, 3, 3, 3, 2), "game.layer.collect");
}

Promise<Value> CTutorialPWK::level_10(match3::CGameRun& run) {
    return moveThenTap(run, "game.wrapper.match", {{3, 1}, {3, 2}}, zoneOf(run, 3, 1, 3, 2), "game.wrapper.collect");
}

Promise<Value> CTutorialPWK::level_20(match3::CGameRun& run) {
    std::weak_ptr<match3::CGameRun> weak = run.weak_from_this();
    // Columns 4 to 5 and rows 3 to 5, worked out before the match is played.
    const rt::Rectangle hidden = zoneOf(run, 4, 3, 2, 3);
    return moveStep(weak, "game.hidden.match", {{3, 3}, {3, 4}}, zoneOf(run, 3, 3, 3, 2))
        .then(next(weak,
                   [this, weak, hidden] {
                       // The board takes no touch while the player looks at the shape.
                       orvane::TutorialOptions step;
                       step.trigger = orvane::TutorialTrigger(orvane::TutorialOptions::TAP);
                       // With an empty zone the step is shown without a target.
                       if (!hidden.isEmpty())
                           step.target = TutorialTarget{hidden};
                       // The run may end before the step starts, so it is locked again here and
                       // left alone if gone.
                       step.onStart = [weak] {
                           if (const auto running = weak.lock())
                               running->cinput->enabled = false;
                       };
                       // The input is switched back on however the step ends, by a tap or by a
                       // failure; with a plain then, a cancelled step would leave the board dead.
                       return show("game.hidden.collect", step).always([weak] {
                           if (const auto running = weak.lock())
                               running->cinput->enabled = true;
                       });
                   }))
        .then(next(weak, [this] { return hideStep(); }));
}

Promise<Value> CTutorialPWK::level_30(match3::CGameRun& run) {
    // The zone spans columns 5 to 7 and rows 1 to 2, with the swap in column 7.
    return moveThenObjective(run, "game.crate.match", {{7, 1}, {7, 2}}, zoneOf(run, 5, 1, 3, 2), "game.crate.collect",
                             "gem");
}

Promise<Value> CTutorialPWK::level_40(match3::CGameRun& run) {
    std::weak_ptr<match3::CGameRun> weak = run.weak_from_this();
    const rt::Rectangle droppable = zoneOf(run, 4, 0, 1, 1);
    const rt::Rectangle match = zoneOf(run, 4, 1, 2, 3);
    // Nine cells wide and one high: columns 0 to 8 of row 11.
    const rt::Rectangle exit = zoneOf(run, 0, 11, 9, 1);
    // The first step needs no next, since the run is still held by the caller's reference. An
    // empty zone becomes nullopt, so the step points at nothing.
    return tapStep("game.drop.show", droppable.isEmpty() ? std::nullopt : std::optional(TutorialTarget{droppable}))
        .then(next(weak,
                   [this, weak, match] {
                       // The swap lies along row 3, the bottom row of the zone, which covers
                       // columns 4 to 5 and rows 1 to 3.
                       return moveStep(weak, "game.drop.match", {{4, 3}, {5, 3}}, match);
                   }))
        .then(next(weak,
                   [this, exit] {
                       return tapStep("game.drop.exit",
                                      exit.isEmpty() ? std::nullopt : std::optional(TutorialTarget{exit}));
                   }))
        .then(next(weak, [this] { return hideStep(); }));
}

Promise<Value> CTutorialPWK::level_63(match3::CGameRun& run) {
    std::weak_ptr<match3::CGameRun> weak = run.weak_from_this();
    // The spread block is columns 3 to 5, rows 3 to 5. The match zone below starts at column 5, so
    // the two overlap in that column on rows 3 and 4.
    const rt::Rectangle spread = zoneOf(run, 3, 3, 3, 3);
    const rt::Rectangle match = zoneOf(run, 5, 3, 3, 2);
    auto objective = objectiveTarget(weak, "layer");
    // After the match, wait(0.5) gives a callable whose trailing call starts the pause; the tap on
    // the objective is held back until it is over.
    return tapStep("game.spread.show", spread.isEmpty() ? std::nullopt : std::optional(TutorialTarget{spread}))
        .then(next(weak,
                   [this, weak, match] {
                       return moveStep(weak, "game.spread.match", {{7, 3}, {7, 4}}, match);
                   }))
        .then(next(weak, [this] { return wait(0.5)(); }))
        .then(next(weak, [this, objective] { return tapStep("game.spread.objective", std::nullopt, objective); }))
        .then(next(weak, [this] { return hideStep(); }));
}

} // namespace pwk
