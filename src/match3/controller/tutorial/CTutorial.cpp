/*
 * Guides the player in three ways: a first-start introduction from the Play button through the
 * first task to its level preview, introductions of boosters before and during a level, and
 * scripts tied to a level. The flows are promise chains of show, wait and hide, whose callbacks
 * test the life token or the run, as the player may leave between steps. A level script changes
 * the run's input and hints; script_ remembers that run and releaseRun undoes the changes.
 * levelCheck settles on whichever comes first: the script's end, the level's result or the loss of
 * the run.
 */
#include "match3/controller/tutorial/CTutorial.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/ICTasks.h"
#include "match3/controller/app/seams/IVCLevels.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/app/seams/IVCTasks.h"
#include "match3/controller/app/seams/IVUI.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/IVGameTutorial.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/Objective.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/view/levels/VLevelPreviewBoosters.h"
#include "match3/view/levels/VLevelPreviewDialog.h"
#include "match3/view/player/VBooster.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameTutorial.h"
#include "orvane/scene/controls/Button.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DelayedCall.h"
#include "runtime/tween/Juggler.h"

namespace match3 {

using orvane::Promise;
using orvane::Reason;
using orvane::TutorialOptions;
using orvane::TutorialTarget;
using orvane::TutorialTrigger;
using orvane::Value;

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.tutorial.CTutorial"));
    return log;
}

// A dialog's close button and outside tap as they were before the introduction took them.
struct Closable {
    std::weak_ptr<orvane::VMiniGameDialog> dialog;
    bool outside = true;
};

} // namespace

CTutorial::CTutorial(CMain* main, bool testing) : MiniGameTutorial(main, testing), cmain(main) {}

CTutorial::~CTutorial() = default;

void CTutorial::dispose() {
    // The run may outlive the tutorial, and its input would stay restricted and its hints changed
    // if nothing released it here.
    if (script_)
        releaseRun(*script_);
    script_.reset();
    MiniGameTutorial::dispose();
}

// --- the first-start introduction --------------------------------------------------------------

Promise<bool> CTutorial::checkTask() {
    // The list is brought up to date first, and the introduction runs while INTRO_TASK heads it;
    // another first task, or no tasks controller, resolves true at once.
    const std::string first = cmain->ctasks ? cmain->ctasks->refreshFirstTaskId() : std::string();
    if (first != INTRO_TASK)
        return Promise<bool>::resolvedWith(true);
    return intro();
}

void CTutorial::setClosable(const std::shared_ptr<orvane::VMiniGameDialog>& dialog, bool closable) {
    if (!dialog)
        return;
    if (dialog->close)
        dialog->close->setVisible(closable);
    if (dialog->settings)
        dialog->settings->isCloseableOutside = closable;
}

std::shared_ptr<orvane::VMiniGameDialog> CTutorial::previewDialog() const {
    return cmain->vclevels ? cmain->vclevels->previewDialog() : nullptr;
}

Promise<bool> CTutorial::intro() {
    IVUI* hud = cmain->vcmain().vui();
    const std::shared_ptr<rt::DisplayObject> play = hud ? hud->playButton() : nullptr;
    // Resolves false rather than rejecting, so a caller can tell an introduction that could not
    // start from one that ran, which gives true.
    if (!play || !cmain->vctasks) {
        log().warn("intro: no play button or task list");
        return Promise<bool>::resolvedWith(false);
    }
    std::weak_ptr<void> life = lifeToken();
    // The dialogs taken, with what they had, so that the end gives back exactly that.
    auto taken = std::make_shared<std::vector<Closable>>();
    auto take = [taken](const std::shared_ptr<orvane::VMiniGameDialog>& dialog) {
        if (!dialog)
            return;
        // Asked for more than once, the same dialog must be recorded once: a second entry would
        // note the outside tap as already off, and giveBack would leave it off.
        for (const Closable& held : *taken)
            if (held.dialog.lock() == dialog)
                return;
        taken->push_back({dialog, !dialog->settings || dialog->settings->isCloseableOutside});
        setClosable(dialog, false);
    };
    // Hung on the chain with always, so the dialogs can be closed again also after a step that was
    // cancelled.
    auto giveBack = [taken] {
        for (const Closable& held : *taken) {
            const auto dialog = held.dialog.lock();
            if (!dialog)
                continue;
            if (dialog->close)
                dialog->close->setVisible(true);
            if (dialog->settings)
                dialog->settings->isCloseableOutside = held.outside;
        }
        taken->clear();
    };

    // A slot shared between two steps: the tasks step puts the real promise in, the last one waits
    // for it.
    auto settled = std::make_shared<Promise<bool>>(Promise<bool>::resolvedWith(true));
    TutorialOptions playStep;
    playStep.target = TutorialTarget{play};
    // A player who tapped Play before the step came has the list up already: pointing at the Play
    // under it would leave nothing to tap.
    const auto list = cmain->vctasks->taskDialog();
    const bool listUp = list && list->visible() && list->stage() != nullptr;
    return (listUp ? Promise<Value>::resolvedWith(Value()) : show("play", playStep))
        .then([this, life, take](const Value&) {
            if (life.expired())
                throw Reason(orvane::Err::CANCELLED);
            take(cmain->vctasks->taskDialog());
            return wait(0.3)();
        })
        .then([this, life, take, settled](const Value&) {
            if (life.expired())
                throw Reason(orvane::Err::CANCELLED);
            // The list may have come up after the wait.
            take(cmain->vctasks->taskDialog());
            // Followed from now: the task's tap may bring the preview up at once.
            *settled = untilSettled(take);
            IVCTasks* tasks = cmain->vctasks.get();
            TutorialOptions tasksStep;
            // Looked up when the step asks, not now, so it is the row present at that moment. The
            // row is pointed at while its button is what ends the step; without them target and
            // trigger are empty.
            tasksStep.targetFn = [tasks] {
                const auto row = tasks->firstTaskView();
                return row ? TutorialTarget{row} : TutorialTarget{};
            };
            tasksStep.triggerFn = [tasks] {
                const auto button = tasks->firstTaskButton();
                return button ? TutorialTrigger(button) : TutorialTrigger();
            };
            return show("tasks", tasksStep);
        })
        .then([this, life](const Value&) {
            if (life.expired())
                throw Reason(orvane::Err::CANCELLED);
            return hide();
        })
        .then([life, settled](bool) {
            if (life.expired())
                throw Reason(orvane::Err::CANCELLED);
            // Returning a promise makes the chain wait for it, so the dialogs stay locked until
            // list and preview have settled.
            return *settled;
        })
        .always(giveBack)
        .then([](bool) { return true; });
}

// Resolves once the list has settled and no followed preview is open. Without a preview the list's
// end is enough; with one, both ends are needed, in either order, and check runs after each. For
// example, a preview that shows, then a list that settles, leaves done open until the preview
// hides.
Promise<bool>
CTutorial::untilSettled(const std::function<void(const std::shared_ptr<orvane::VMiniGameDialog>&)>& take) {
    // The list stays under the preview: each is held until it settles, the preview from the moment
    // it shows.
    struct Waiting {
        bool listSettled = false;
        bool previewShown = false;
        bool previewSettled = false;
        orvane::Deferred<bool> done;
        rt::SlotId slot = 0;
    };
    auto waiting = std::make_shared<Waiting>();
    IVCLevels* levels = cmain->vclevels.get();
    std::weak_ptr<void> life = lifeToken();
    auto check = [waiting, levels, life] {
        if (!waiting->listSettled || (waiting->previewShown && !waiting->previewSettled))
            return;
        if (levels && waiting->slot && !life.expired())
            levels->previewShown().remove(waiting->slot);
        waiting->slot = 0;
        waiting->done.resolve(true);
    };
    if (levels) {
        auto follow = [waiting, take, check](const std::shared_ptr<VLevelPreviewDialog>& preview) {
            if (!preview || waiting->previewShown)
                return;
            waiting->previewShown = true;
            take(preview);
            // Its promise of this showing is made when the showing starts, just after this.
            preview->signalHide.addOnce([waiting, check] {
                waiting->previewSettled = true;
                check();
            });
        };
        waiting->slot = levels->previewShown().add(follow);
    }
    const auto list = cmain->vctasks->taskDialog();
    // Hooked up after the preview slot, because the promise of a list that has already settled may
    // call back at once, and check must then find the slot to remove.
    if (list) {
        list->promise().always([waiting, check] {
            waiting->listSettled = true;
            check();
        });
    } else {
        waiting->listSettled = true;
        check();
    }
    return waiting->done.promise();
}

// --- booster introductions ---------------------------------------------------------------------

std::shared_ptr<Booster> CTutorial::boosterDue(const Level& level, bool inGame) {
    // The first booster in the collection's order that passes the tests is taken, so one call
    // introduces one booster at most and another that is due waits for a later call.
    for (const std::shared_ptr<Booster>& booster : cmain->playerBoosters().all) {
        if (!booster || booster->quantity() == 0)
            continue;
        if (inGame ? !booster->isInGame() : !booster->isBeforeGame())
            continue;
        if (!DataBoosters::isAllowedOnLevel(*booster, level))
            continue;
        // This key must match the id of the first step in boosterIntro, since that is the step
        // whose completion is asked for.
        if (isComplete("boosters." + booster->type + ".intro"))
            continue;
        return booster;
    }
    return nullptr;
}

Promise<void> CTutorial::boostersCheckBefore(std::shared_ptr<Level> level) {
    if (CMain::TESTING_NO_TUTORIAL || !level)
        return Promise<void>::resolvedWith();
    const std::shared_ptr<Booster> booster = boosterDue(*level, false);
    if (!booster)
        return Promise<void>::resolvedWith();
    return boosterBeforeGame(booster).then([](bool) {});
}

Promise<bool> CTutorial::boosterBeforeGame(std::shared_ptr<Booster> booster) {
    std::weak_ptr<void> life = lifeToken();
    // The step keeps the target function, so it holds the booster weakly and gives an empty target
    // when booster, preview or button is gone.
    std::weak_ptr<Booster> weak = booster;
    return boosterIntro(booster, [this, life, weak]() -> TutorialTarget {
        const auto held = weak.lock();
        if (life.expired() || !held)
            return {};
        const auto preview = cmain->vclevels ? cmain->vclevels->previewDialog() : nullptr;
        const auto button = preview && preview->vboosters ? preview->vboosters->getVBooster(*held) : nullptr;
        return button ? TutorialTarget{button} : TutorialTarget{};
    });
}

Promise<bool> CTutorial::boostersCheckIn(CGameRun& run) {
    if (CMain::TESTING_NO_TUTORIAL || CMain::IS_EDITOR || !run.game || !run.game->level)
        return Promise<bool>::resolvedWith(true);
    const std::shared_ptr<Booster> booster = boosterDue(*run.game->level, true);
    if (!booster)
        return Promise<bool>::resolvedWith(true);
    return boosterInGame(booster, run);
}

Promise<bool> CTutorial::boosterInGame(std::shared_ptr<Booster> booster, CGameRun& run) {
    std::weak_ptr<CGameRun> weakRun = run.weak_from_this();
    std::weak_ptr<Booster> weak = booster;
    return boosterIntro(booster, [weakRun, weak]() -> TutorialTarget {
        const auto running = weakRun.lock();
        const auto held = weak.lock();
        IVGameTutorial* screen = running && held ? boardScreen(*running) : nullptr;
        const auto button = screen ? screen->getTutorialBooster(*held) : nullptr;
        return button ? TutorialTarget{button} : TutorialTarget{};
    });
}

Promise<bool> CTutorial::boosterIntro(std::shared_ptr<Booster> booster, std::function<TutorialTarget()> selectTarget) {
    if (!booster || !booster->isAvailable()) {
        log().info("boosterIntro: not available any more");
        return Promise<bool>::resolvedWith(true);
    }
    // Switched off first, so that the player's tap on it is what switches it on.
    booster->setSelected(false);
    booster->signalChanged.dispatch();
    std::weak_ptr<void> life = lifeToken();
    const std::string type = booster->type;
    return wait(0.3)()
        .then([this, life, type](const Value&) {
            if (life.expired())
                throw Reason(orvane::Err::CANCELLED);
            TutorialOptions introStep;
            introStep.trigger = TutorialTrigger(TutorialOptions::TAP);
            return show("boosters." + type + ".intro", introStep);
        })
        .then([this, life, selectTarget](const Value&) {
            if (life.expired())
                throw Reason(orvane::Err::CANCELLED);
            // No TAP trigger here, unlike the steps on both sides: the target is the booster's own
            // button, found when the step asks.
            TutorialOptions selectStep;
            selectStep.targetFn = selectTarget;
            return show("boosters.select", selectStep);
        })
        .then([this, life, type](const Value&) {
            if (life.expired())
                throw Reason(orvane::Err::CANCELLED);
            TutorialOptions useStep;
            useStep.trigger = TutorialTrigger(TutorialOptions::TAP);
            return show("boosters." + type + ".use", useStep);
        })
        .then([this, life](const Value&) {
            // The steps are done, so a tutorial gone by now ends quietly with true; the earlier
            // callbacks reject instead.
            if (life.expired())
                return Promise<bool>::resolvedWith(true);
            return hide();
        });
}

// --- level scripts -----------------------------------------------------------------------------

CTutorial::Script CTutorial::findScript(const std::string&) {
    // Null means no script, which levelCheck answers with "notFound".
    return nullptr;
}

// Sets fixed values, not remembered ones, so calling it again for the same run changes nothing
// more; dispose, a new script and the script's end all call it. A run already gone has nothing to
// restore.
void CTutorial::releaseRun(const std::weak_ptr<CGameRun>& weak) {
    const auto run = weak.lock();
    if (!run)
        return;
    if (run->cinput) {
        run->cinput->enabled = true;
        if (run->cinput->restrictedCells)
            run->cinput->unrestrict();
    }
    if (run->chelp) {
        run->chelp->highlightBest = false;
        run->chelp->highlightDelay = CHelp::DELAY;
    }
}

void CTutorial::watchRun(std::weak_ptr<CGameRun> weak, orvane::Deferred<void> outcome) {
    // A run dropped without a result (the screen left, the app rebooting) ends its script too.
    std::weak_ptr<void> life = lifeToken();
    // One check per RUN_CHECK_S, which orders the next one itself while the run lives. It stops
    // when the outcome has settled or this tutorial is gone. Holding the run weakly is essential:
    // a strong hold would keep it from ever expiring.
    rt::Loop::current().juggler().delayCall(
        [this, life, weak, outcome] {
            if (life.expired() || outcome.promise().completed())
                return;
            if (!weak.expired()) {
                watchRun(weak, outcome);
                return;
            }
            log().info("levelCheck: the run went during its script");
            // Settled before abortScript, whose cancelling can make the script's steps fail and
            // would then be what settles the outcome.
            outcome.reject(Reason(orvane::Err::CANCELLED));
            abortScript();
        },
        RUN_CHECK_S);
}

void CTutorial::abortScript() {
    auto* ui = dynamic_cast<orvane::MiniGameUI*>(game->ui.get());
    // Cancelled before hiding, so that a script step waiting on the overlay ends instead of
    // staying open.
    if (ui && ui->tutorial)
        ui->tutorial->promise().cancel(std::string(orvane::Err::CANCELLED));
    hide();
}

Promise<void> CTutorial::levelCheck(CGameRun& run) {
    // Rejecting with "notFound" is the way to say that there is no script, not a failure;
    // switching tutorials off gives the same answer.
    if (CMain::TESTING_NO_TUTORIAL)
        return Promise<void>::rejectedWith("notFound");
    // 0 stands for no level and looks up nothing; level index 7 asks for "level_7".
    const unsigned index = run.game && run.game->level ? run.game->level->index() : 0;
    const Script script = index ? findScript("level_" + std::to_string(index)) : nullptr;
    if (!script)
        return Promise<void>::rejectedWith("notFound");
    log().info("levelCheck: script of level", index);
    std::weak_ptr<CGameRun> weak = run.weak_from_this();
    if (script_)
        releaseRun(*script_);
    script_ = weak;
    run.chelp->highlightBest = true;
    run.chelp->highlightDelay = SCRIPT_HINT_DELAY;

    std::weak_ptr<void> life = lifeToken();
    Promise<Value> steps;
    // A script that throws before it returns a promise is turned into a rejection, so the cleanup
    // at the end still runs and the caller gets the reason.
    try {
        steps = script(run);
    } catch (...) {
        steps = Promise<Value>::rejectedWith(Reason::fromCurrentException());
    }
    // The level's end ends a script that is still going: nothing waits for a board that is gone.
    orvane::Deferred<void> outcome;
    run.cobjectives->resultPromise().then([this, life, outcome](const std::shared_ptr<LevelResult>&) {
        if (life.expired() || outcome.promise().completed())
            return;
        log().info("levelCheck: the level ended during its script");
        outcome.reject(Reason(orvane::Err::CANCELLED));
        abortScript();
    });
    // Three can settle the outcome: the steps here, the level's result above and watchRun below.
    // The first wins; the other two test completed() before acting.
    steps.then([outcome](const Value&) { outcome.resolve(); },
               [outcome](const Reason& reason) { outcome.reject(reason); });
    watchRun(weak, outcome);
    return outcome.promise().always([this, life, weak] {
        releaseRun(weak);
        if (life.expired())
            return;
        // Cleared just when it still names this run, so the end of an old script does not forget
        // the run of a new one.
        if (script_ && script_->lock() == weak.lock())
            script_.reset();
    });
}

// --- the scripts' building blocks --------------------------------------------------------------

IVGameTutorial* CTutorial::boardScreen(CGameRun& run) {
    return run.vgame ? &run.vgame->getTutorial() : nullptr;
}

rt::Rectangle CTutorial::zoneOf(CGameRun& run, double left, double top, double width, double height) {
    IVGameTutorial* screen = boardScreen(run);
    // The empty rectangle makes moveStep show its step without a target.
    return screen ? screen->getTutorialZone(left, top, width, height) : rt::Rectangle{};
}

std::function<TutorialTarget()> CTutorial::objectiveTarget(std::weak_ptr<CGameRun> weak, std::string_view kind) {
    // The kind is copied, as the text behind the view may be gone when the step calls the
    // function.
    return [weak, kind = std::string(kind)]() -> TutorialTarget {
        const auto run = weak.lock();
        if (!run || !run->game)
            return {};
        for (const auto& objective : run->game->objectives) {
            // A kind names its family: "layer" also takes the spreading layers' objective.
            if (!objective || !objective->type.starts_with(kind))
                continue;
            // The first objective of the kind decides: when the screen has no item for it, the
            // target is empty and later ones are not tried.
            IVGameTutorial* screen = boardScreen(*run);
            const auto item = screen ? screen->getTutorialObjective(*objective) : nullptr;
            return item ? TutorialTarget{item} : TutorialTarget{};
        }
        return {};
    };
}

Promise<Value> CTutorial::moveStep(std::weak_ptr<CGameRun> weak, const std::string& id, std::vector<Cell> cells,
                                   rt::Rectangle zone) {
    TutorialOptions step;
    // The restriction starts with the step, not when it is prepared, and coordinates for which the
    // grid has no cell are left out.
    step.onStart = [weak, cells] {
        const auto run = weak.lock();
        if (!run || !run->game || !run->game->grid)
            return;
        std::vector<match3::Cell*> allowed;
        for (const auto& [x, y] : cells)
            if (match3::Cell* cell = run->game->grid->getCell(x, y))
                allowed.push_back(cell);
        run->cinput->restrict(std::move(allowed));
    };
    if (!zone.isEmpty())
        step.target = TutorialTarget{zone};
    // The move is asked for when the step wants its trigger. With the run gone a rejected promise
    // takes its place, so the step does not wait for a move that cannot come.
    step.triggerFn = [weak] {
        const auto run = weak.lock();
        if (!run)
            return TutorialTrigger(Promise<Value>::rejectedWith(Reason(orvane::Err::CANCELLED)));
        return TutorialTrigger(run->getMovePromise().then([](bool) { return Value(true); }));
    };
    std::weak_ptr<void> life = lifeToken();
    // The restriction is lifted however the step ends, before the following then runs, so that a
    // cancelled step does not leave the board limited to a few cells.
    return show(id, step)
        .always([weak] {
            if (const auto run = weak.lock())
                run->cinput->unrestrict();
        })
        .then([this, life, weak](const Value&) {
            const auto run = weak.lock();
            if (life.expired() || !run)
                throw Reason(orvane::Err::CANCELLED);
            // Asked now: the move's falls may settle before the overlay is gone.
            Promise<bool> idle = run->getIdlePromise();
            // First the overlay goes, then the board comes to rest, so the next step starts on a
            // board that no longer moves.
            return hide().then([idle](bool) { return idle; }).then([](bool) { return Value(true); });
        });
}

Promise<Value> CTutorial::tapStep(const std::string& id, std::optional<TutorialTarget> target,
                                  std::function<TutorialTarget()> targetFn) {
    TutorialOptions step;
    step.trigger = TutorialTrigger(TutorialOptions::TAP);
    // An empty target counts as none, so a lookup that found nothing still gives a step that a tap
    // ends.
    if (target && !target->empty())
        step.target = std::move(target);
    if (targetFn)
        step.targetFn = std::move(targetFn);
    return show(id, step);
}

Promise<Value> CTutorial::hideStep() {
    return hide().then([](bool) { return Value(true); });
}

} // namespace match3
