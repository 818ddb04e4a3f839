/*
 * Checks how a game run builds its controllers, in which order it calls them, and how its opening,
 * moves and idle chains play out. Scripted swaps the controllers of a match-3 run for recording
 * ones that write to one shared log, so most expectations compare that log with a list of calls.
 * Some recorders also hold back or reject a promise, which lets a test stop a chain halfway or
 * make a step fail. Promise callbacks run when the manual loop is flushed or advanced, so a test
 * does that before it reads their effects. Tests that need a real board use RunHarness.
 */
#include "engine/EngineTestSupport.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/CGrid.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/cameras/CCamera.h"
#include "match3/controller/game/cells/CCell.h"
#include "match3/controller/game/gems/CGemMatch3.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInputMatch3.h"
#include "match3/controller/game/levels/CLevelBuilderMatch3.h"
#include "match3/controller/game/modifiers/CModifiersMatch3.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/properties/CPropertiesMatch3.h"
#include "match3/controller/game/seams/ICTutorial.h"
#include "match3/controller/game/seams/IFrameListener.h"
#include "match3/controller/game/seams/NullVCBoosters.h"
#include "match3/controller/game/seams/NullVCCell.h"
#include "match3/controller/game/seams/NullVCGame.h"
#include "match3/controller/game/seams/NullVCGem.h"
#include "match3/controller/game/seams/NullVCGrid.h"
#include "match3/controller/game/seams/NullVCObjectives.h"
#include "match3/controller/game/seams/NullVCProperties.h"
#include "match3/controller/game/trigger/CTriggerMatch3.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "orvane/utils/ObjectUtils.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/controller/game/gems/CGemPWK.h"
#include "pwk/controller/game/properties/CPropertiesPWK.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

using namespace match3;
using engine_test::RunHarness;
using orvane::Deferred;
using orvane::Promise;
using orvane::Value;
using Log = std::vector<std::string>;

namespace {

// --- scripted controllers: each records what the run asks of it -------------------------------

template <class Base> class Recording : public Base {
public:
    // The log is held by reference and shared by the recorders of one run, which is what makes the
    // order of calls across controllers visible. It must outlive them. The name is the prefix of
    // the init entry.
    Recording(CGameRun& run, Log& log, std::string name) : Base(run), log(log), name(std::move(name)) {}
    void init() override {
        // Written before the base init runs, so anything logged from inside that init comes after
        // this entry.
        log.push_back(name + ".init");
        Base::init();
    }

protected:
    Log& log;
    std::string name;
};

class RecLevel : public Recording<CLevelBuilderMatch3> {
public:
    using Recording::Recording;
    void prepareGame() override {
        log.push_back("clevel.prepareGame");
        // The real work still runs here, unlike in overrides that only log, because the later
        // steps of init need the game it prepares.
        CLevelBuilderMatch3::prepareGame();
    }
};

class RecTrigger : public Recording<CTriggerMatch3> {
public:
    using Recording::Recording;
    // When empty, the check passes at once. A test that fills it before calling idle() holds the
    // chain at this step until it resolves the deferred.
    std::optional<Deferred<bool>> idleStep;
    void ensureMovesStart() override { log.push_back("ctrigger.ensureMovesStart"); }
    Promise<bool> onIdle() override {
        log.push_back("ctrigger.onIdle");
        return idleStep ? idleStep->promise() : Promise<bool>::resolvedWith(true);
    }
};

class RecObjectives : public Recording<CObjectives> {
public:
    using Recording::Recording;
    // Each idle step waits on the next of these when given; else it passes at once.
    std::vector<Deferred<bool>> idleSteps;
    std::size_t idleCalls = 0;
    Promise<bool> onIdle() override {
        log.push_back("cobjectives.onIdle");
        // Counts calls over the whole life of the run, so the nth idle gets the nth deferred. With
        // one entry, the first idle waits on it and the second, with index 1, finds none and
        // passes at once.
        const std::size_t i = idleCalls++;
        return i < idleSteps.size() ? idleSteps[i].promise() : Promise<bool>::resolvedWith(true);
    }
    void onMove() override { log.push_back("cobjectives.onMove"); }
};

class RecModifiers : public Recording<CModifiersMatch3> {
public:
    using Recording::Recording;
    // Makes the after-move step reject, which is how a test breaks an idle chain in the middle. It
    // matters only for a chain that follows a move, since other chains call onIdle instead.
    bool failEndMove = false;
    void beforeMove() override { log.push_back("cmodifiers.beforeMove"); }
    Promise<void> endMove() override {
        log.push_back("cmodifiers.endMove");
        return failEndMove ? Promise<void>::rejectedWith("error") : Promise<void>::resolvedWith();
    }
    Promise<void> onIdle() override {
        log.push_back("cmodifiers.onIdle");
        return Promise<void>::resolvedWith();
    }
};

class RecCamera : public Recording<CCamera> {
public:
    using Recording::Recording;
    void initViewport() override { log.push_back("ccamera.initViewport"); }
    Promise<bool> onStart() override {
        log.push_back("ccamera.onStart");
        // Rejects so that the opening has a failing step in it; the boosters after it must run all
        // the same.
        return Promise<bool>::rejectedWith("error");
    }
    Promise<bool> onIdle() override {
        log.push_back("ccamera.onIdle");
        return Promise<bool>::resolvedWith(true);
    }
};

class RecBoosters : public Recording<CBoosters> {
public:
    using Recording::Recording;
    Promise<bool> useLevelBoosters() override {
        log.push_back("cboosters.useLevelBoosters");
        return Promise<bool>::resolvedWith(true);
    }
};

class RecHelp : public Recording<CHelp> {
public:
    using Recording::Recording;
    void wake() override { log.push_back("chelp.wake"); }
    void idle() override { log.push_back("chelp.idle"); }
    void setEnabled(bool on) override {
        log.push_back(on ? "chelp.enabled" : "chelp.disabled");
        // Passed on to the real class, so that the enabled state really changes along with the log
        // entry.
        CHelp::setEnabled(on);
    }
};

class RecInput : public Recording<CInputMatch3> {
public:
    using Recording::Recording;
    void listen() override { log.push_back("cinput.listen"); }
    void unselect() override { log.push_back("cinput.unselect"); }
    void modeMoves() override { log.push_back("cinput.modeMoves"); }
};

class RecVCGame : public Recording<NullVCGame> {
public:
    using Recording::Recording;
    std::shared_ptr<IVGame> initVGame() override {
        log.push_back("vcgame.initVGame");
        // The null version still supplies the view object, which init hands on to the run as
        // vgame.
        return NullVCGame::initVGame();
    }
    void setupVGame() override { log.push_back("vcgame.setupVGame"); }
    Promise<void> playBegin() override {
        log.push_back("vcgame.playBegin");
        return Promise<void>::rejectedWith("cancelled");
    }
};

class RecVCBoosters : public Recording<NullVCBoosters> {
public:
    using Recording::Recording;
    void promptCancel() override { log.push_back("vcboosters.promptCancel"); }
};

class RecTutorial : public ICTutorial {
public:
    explicit RecTutorial(Log& log) : log(log) {}
    Log& log;
    bool hasScript = false;
    Promise<void> levelCheck(CGameRun&) override {
        log.push_back("ctutorial.levelCheck");
        // A rejection stands for a level without a script. That is the case in which the run goes
        // on to the boosters introduction.
        return hasScript ? Promise<void>::resolvedWith() : Promise<void>::rejectedWith("notFound");
    }
    Promise<bool> boostersCheckIn(CGameRun&) override {
        log.push_back("ctutorial.boostersCheckIn");
        return Promise<bool>::resolvedWith(true);
    }
};

class RecMain : public NullCMain {
public:
    explicit RecMain(Log& log) : tutorial(log) {}
    RecTutorial tutorial;
    ICTutorial& ctutorial() override { return tutorial; }
};

// A match-3 run with every controller and view-controller replaced by a recording one.
struct Scripted {
    // Members are built in this order and destroyed in reverse, so the loop and the log exist
    // before the run and its recorders and are still there when these go away. Moving them below
    // the run would leave the recorders with a dangling log reference.
    testing_support::ManualLoop loop;
    Log log;
    RecMain main{log};
    std::shared_ptr<CGameRunMatch3> run = std::make_shared<CGameRunMatch3>();
    std::shared_ptr<RecTrigger> trigger;
    std::shared_ptr<RecObjectives> objectives;
    std::shared_ptr<RecModifiers> modifiers;

    // Replaces the controllers that the run made in its own constructor. This must happen before
    // init, which calls into whatever controllers are set at that moment. Trigger, objectives and
    // modifiers are also kept under their recording types, so that tests can reach their switches.
    explicit Scripted(Value document = Value()) {
        CGameRun& r = *run;
        r.clevel = std::make_shared<RecLevel>(r, log, "clevel");
        r.cgrid = std::make_shared<Recording<CGrid>>(r, log, "cgrid");
        r.ccell = std::make_shared<Recording<CCell>>(r, log, "ccell");
        r.cfall = std::make_shared<Recording<CFall>>(r, log, "cfall");
        r.cgem = std::make_shared<Recording<CGemMatch3>>(r, log, "cgem");
        r.ctrigger = trigger = std::make_shared<RecTrigger>(r, log, "ctrigger");
        r.cproperties = std::make_shared<Recording<CPropertiesMatch3>>(r, log, "cproperties");
        r.cinput = std::make_shared<RecInput>(r, log, "cinput");
        r.cobjectives = objectives = std::make_shared<RecObjectives>(r, log, "cobjectives");
        r.cmodifiers = modifiers = std::make_shared<RecModifiers>(r, log, "cmodifiers");
        r.cboosters = std::make_shared<RecBoosters>(r, log, "cboosters");
        r.ccamera = std::make_shared<RecCamera>(r, log, "ccamera");
        r.chelp = std::make_shared<RecHelp>(r, log, "chelp");
        r.vcgame = std::make_shared<RecVCGame>(r, log, "vcgame");
        r.vcgrid = std::make_shared<Recording<NullVCGrid>>(r, log, "vcgrid");
        r.vcobjectives = std::make_shared<Recording<NullVCObjectives>>(r, log, "vcobjectives");
        r.vccell = std::make_shared<Recording<NullVCCell>>(r, log, "vccell");
        r.vcgem = std::make_shared<Recording<NullVCGem>>(r, log, "vcgem");
        r.vcboosters = std::make_shared<RecVCBoosters>(r, log, "vcboosters");
        r.vcproperties = std::make_shared<Recording<NullVCProperties>>(r, log, "vcproperties");
        game = std::make_shared<Game>();
        game->level->levelData = std::move(document);
    }
    std::shared_ptr<Game> game;

    void init(bool editorMode = false) {
        run->init(main, game, editorMode);
        // Drops the entries of the build, so a test that starts here sees only the calls it causes
        // itself. A test of the build order calls run->init directly instead.
        log.clear();
    }
    // The log entries from `from` on.
    Log since(std::size_t from) const { return Log(log.begin() + static_cast<std::ptrdiff_t>(from), log.end()); }
};

// --- construction and building -----------------------------------------------------------------

TEST(CGameRun, EachLayerBuildsItsOwnControllers) {
    testing_support::ManualLoop loop;
    struct Row {
        const char* layer;
        std::shared_ptr<CGameRun> run;
        std::type_index cgem, cinput, ctrigger, cproperties, clevel, cmodifiers;
    };
    // Each row names the exact classes its layer must build. The plain run has the base classes,
    // the match-3 run replaces all six, and the edition differs from match-3 only in its gem and
    // properties controllers.
    const Row rows[] = {
        {"plain", std::make_shared<CGameRun>(), typeid(CGem), typeid(CInput), typeid(CTrigger), typeid(CProperties),
         typeid(CLevelBuilder), typeid(CModifiers)},
        {"match-3", std::make_shared<CGameRunMatch3>(), typeid(CGemMatch3), typeid(CInputMatch3),
         typeid(CTriggerMatch3), typeid(CPropertiesMatch3), typeid(CLevelBuilderMatch3), typeid(CModifiersMatch3)},
        {"edition", std::make_shared<pwk::CGameRunnerPWK>(), typeid(pwk::CGemPWK), typeid(CInputMatch3),
         typeid(CTriggerMatch3), typeid(pwk::CPropertiesPWK), typeid(CLevelBuilderMatch3), typeid(CModifiersMatch3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layer);
        CGameRun& run = *row.run;
        EXPECT_EQ(orvane::ObjectUtils::getClass(*run.cgem), row.cgem);
        EXPECT_EQ(orvane::ObjectUtils::getClass(*run.cinput), row.cinput);
        EXPECT_EQ(orvane::ObjectUtils::getClass(*run.ctrigger), row.ctrigger);
        EXPECT_EQ(orvane::ObjectUtils::getClass(*run.cproperties), row.cproperties);
        EXPECT_EQ(orvane::ObjectUtils::getClass(*run.clevel), row.clevel);
        EXPECT_EQ(orvane::ObjectUtils::getClass(*run.cmodifiers), row.cmodifiers);
        const std::initializer_list<CGameController*> others = {
            run.cgrid.get(),   run.ccell.get(), run.cfall.get(),      run.cobjectives.get(), run.cboosters.get(),
            run.ccamera.get(), run.chelp.get(), run.vcgame.get(),     run.vcgrid.get(),      run.vcobjectives.get(),
            run.vccell.get(),  run.vcgem.get(), run.vcboosters.get(), run.vcproperties.get()};
        // These are not compared by class. What is checked is that each one exists and points back
        // to the run that made it, not to another run in the table.
        for (CGameController* c : others)
            EXPECT_EQ(c->crun, &run);
        EXPECT_FALSE(run.paused);
    }
}

TEST(CGameRun, InitBuildsInTheFixedOrder) {
    Scripted s;
    s.run->init(s.main, s.game);
    // The game controllers come up first, then clevel.prepareGame and the viewport, and only then
    // the view controllers, so these start with a prepared game. The start shuffle runs before the
    // game view is created and set up. The whole log is compared, so an extra call fails the test
    // just like a missing one.
    const Log expected = {"clevel.init",
                          "cgrid.init",
                          "ccell.init",
                          "cfall.init",
                          "cgem.init",
                          "ctrigger.init",
                          "cproperties.init",
                          "cinput.init",
                          "cobjectives.init",
                          "cmodifiers.init",
                          "cboosters.init",
                          "ccamera.init",
                          "chelp.init",
                          "clevel.prepareGame",
                          "ccamera.initViewport",
                          "vccell.init",
                          "vcgem.init",
                          "vcobjectives.init",
                          "vcgrid.init",
                          "vcboosters.init",
                          "vcproperties.init",
                          "vcgame.init",
                          "ctrigger.ensureMovesStart",
                          "vcgame.initVGame",
                          "vcgame.setupVGame"};
    EXPECT_EQ(s.log, expected);
    EXPECT_EQ(s.run->cmain, &s.main);
    EXPECT_EQ(s.run->game, s.game);
    ASSERT_NE(s.run->vgame, nullptr);
    EXPECT_EQ(s.run->vgame, s.run->vcgame->vgame);
}

TEST(CGameRun, EditorModeSkipsTheStartShuffle) {
    Scripted s;
    s.run->init(s.main, s.game, true);
    EXPECT_TRUE(s.run->editorMode);
    // The board of an editor must stay as it was laid out, so the count is zero where a normal
    // init has one.
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "ctrigger.ensureMovesStart"), 0);
}

TEST(CGameRun, ARunNotHeldByASharedPointerIsRefused) {
    testing_support::ManualLoop loop;
    NullCMain main;
    // A run on the stack has no shared pointer to hand out, so init must throw before it goes any
    // further. FAIL() returns from the test when init comes back normally.
    CGameRunMatch3 run;
    try {
        run.init(main, std::make_shared<Game>());
        FAIL() << "init went on";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "init: the run must be held by a std::shared_ptr");
    }
}

// --- opening and play --------------------------------------------------------------------------

TEST(CGameRun, TheOpeningGoesOnWhateverEachStepGives) {
    Scripted s;
    s.init();
    // An optional tells an opening that never settled from one that settled with false; a plain
    // bool would hide the difference.
    std::optional<bool> opened;
    s.run->startGame().then([&](bool ok) { opened = ok; });
    s.loop.flush();
    // The message is refused and the camera fails: the boosters still run and decide the outcome.
    EXPECT_EQ(s.log, (Log{"vcgame.playBegin", "ccamera.onStart", "cboosters.useLevelBoosters"}));
    EXPECT_EQ(opened, true);
}

TEST(CGameRun, RunGameStartsPlayAndTheFramesDriveTheBoard) {
    RunHarness h(Value{{"size", {1, 3}}, {"cells", {"red", Value::object(), Value::object()}}}, 7, nullptr);
    Gem* gem = h.gem(0, 0);
    auto result = h.run->runGame();
    EXPECT_TRUE(h.run->cgem->generationSpecialEnabled);
    EXPECT_TRUE(h.run->cobjectives->enabled);
    EXPECT_TRUE(h.run->chelp->enabled());
    // Starting play does not move the gem by itself. The fall advances only with the frames that
    // the loop delivers, which the next lines show.
    EXPECT_EQ(gem->y, 0);
    h.loop.advance(100);
    EXPECT_GT(gem->y, 0) << "the loop's frames reach the fall";

    h.run->paused = true;
    const double y = gem->y;
    h.loop.advance(100);
    EXPECT_EQ(gem->y, y) << "nothing runs while paused";

    h.run->paused = false;
    // Paused is already false again, so the gem can only be standing still because the frame hook
    // is gone. The run owns that hook through this member, and letting go of it ends the frames.
    h.run->frameListener.reset();
    h.loop.advance(100);
    EXPECT_EQ(gem->y, y) << "dropping the hook stops the frames";
    EXPECT_FALSE(result.completed());
}

TEST(CGameRun, TheBoostersIntroductionRunsOnlyWhenTheLevelHasNoScript) {
    for (bool hasScript : {false, true}) {
        SCOPED_TRACE(hasScript);
        Scripted s;
        s.init();
        s.main.tutorial.hasScript = hasScript;
        s.run->runGame();
        s.loop.flush();
        Log tutorial;
        for (const auto& entry : s.log)
            if (entry.rfind("ctutorial.", 0) == 0)
                tutorial.push_back(entry);
        EXPECT_EQ(tutorial,
                  hasScript ? Log{"ctutorial.levelCheck"} : (Log{"ctutorial.levelCheck", "ctutorial.boostersCheckIn"}));
        // Input must be opened exactly once on either path, whether the level check resolves or
        // rejects.
        EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "cinput.listen"), 1);
    }
}

TEST(CGameRun, StoppingAndResumingInputSwitchesInputHintsAndChecks) {
    Scripted s;
    s.init();
    s.run->stopInput();
    // Stopping also drops a selection and an open booster prompt, so that nothing half done is
    // left behind. The flags checked next sit on the real base classes, because the recorders
    // replace only some of their methods.
    EXPECT_EQ(s.log, (Log{"cinput.unselect", "chelp.disabled", "vcboosters.promptCancel"}));
    EXPECT_FALSE(s.run->cinput->enabled);
    EXPECT_FALSE(s.run->cobjectives->enabledChecks);
    s.log.clear();
    s.run->resumeInput();
    EXPECT_EQ(s.log, (Log{"chelp.enabled", "cinput.modeMoves"}));
    EXPECT_TRUE(s.run->cinput->enabled);
    EXPECT_TRUE(s.run->cobjectives->enabledChecks);
}

// --- the idle chain and the promises -----------------------------------------------------------

TEST(CGameRun, TheIdleChainRunsItsStepsInOrderEachAfterThePreviousResolves) {
    Scripted s;
    s.init();
    // Two gates are set up, one at the first step of the chain and one at the shuffle check.
    // Everything between them has to run in a single flush once the first opens, and the hint and
    // the idle promise have to wait for the second.
    s.objectives->idleSteps.resize(1);
    s.trigger->idleStep.emplace();
    bool idled = false;
    s.run->getIdlePromise().then([&](bool value) {
        idled = value;
        s.log.push_back("idle promise");
    });
    s.run->idle();
    s.loop.flush();
    EXPECT_EQ(s.log, (Log{"cobjectives.onIdle"})) << "waits on the objectives";

    s.objectives->idleSteps[0].resolve(true);
    s.loop.flush();
    EXPECT_EQ(s.log, (Log{"cobjectives.onIdle", "cmodifiers.onIdle", "ccamera.onIdle", "ctrigger.onIdle"}));
    EXPECT_FALSE(idled) << "waits on the shuffle check";

    s.trigger->idleStep->resolve(true);
    s.loop.flush();
    EXPECT_EQ(s.log, (Log{"cobjectives.onIdle", "cmodifiers.onIdle", "ccamera.onIdle", "ctrigger.onIdle", "chelp.idle",
                          "idle promise"}));
    EXPECT_TRUE(idled);
}

TEST(CGameRun, AFailedStepSkipsTheRestButTheIdlePromiseResolves) {
    Scripted s;
    s.init();
    s.modifiers->failEndMove = true;
    // The move makes the chain take endMove, which is set to reject, instead of onIdle. The
    // camera, the shuffle check and the hint are then skipped, but the idle promise must still
    // resolve, or whoever waits for the board to rest would wait for ever.
    s.run->startMove();
    std::optional<bool> idled;
    s.run->getIdlePromise().then([&](bool value) { idled = value; });
    s.log.clear();
    s.run->idle();
    s.loop.flush();
    EXPECT_EQ(s.log, (Log{"cobjectives.onIdle", "cmodifiers.endMove"}));
    EXPECT_EQ(idled, true);
}

TEST(CGameRun, MovesCountAndResolveTheMovePromiseOncePerPromise) {
    Scripted s;
    s.init();
    std::vector<bool> resolved;
    auto first = s.run->getMovePromise();
    // Equality here means the same underlying promise. Callers that ask at different times before
    // a move therefore all hear about that one move.
    EXPECT_EQ(s.run->getMovePromise(), first) << "the same promise until a move starts";
    first.then([&](bool value) { resolved.push_back(value); });
    s.loop.flush();
    EXPECT_TRUE(resolved.empty());

    s.run->startMove();
    // The calls are logged as soon as startMove returns, while the promise callback shows only
    // after the flush that follows.
    EXPECT_EQ(s.log, (Log{"cobjectives.onMove", "cmodifiers.beforeMove"}));
    s.loop.flush();
    EXPECT_EQ(resolved, std::vector<bool>{true});
    EXPECT_NE(s.run->getMovePromise(), first) << "the next move has a new promise";
}

// Two moves while the board still falls: the board comes to rest once, and that idle runs the
// after-move step once; the next idle without a move runs the idle step.
TEST(CGameRun, TwoMovesBeforeRestGiveOneChainWithOneAfterMoveStep) {
    Scripted s(Value{{"size", {1, 4}}, {"cells", {"red", Value::object(), Value::object(), Value::object()}}});
    s.init();
    s.run->runGame();
    s.loop.advance(50);
    // Guards the scenario: if the board were already at rest, each move could get a chain of its
    // own and the counts below would mean nothing.
    ASSERT_TRUE(s.run->cfall->isFalling);
    s.run->startMove();
    s.loop.advance(50);
    s.run->startMove();
    s.log.clear();
    s.loop.advance(3000);
    // Both moves share one chain because they only mark that a move was made. The mark is used up
    // by that chain, hence one endMove and no onIdle.
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "cobjectives.onIdle"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "cmodifiers.endMove"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "cmodifiers.onIdle"), 0);
    EXPECT_FALSE(s.run->cfall->isFalling);

    s.log.clear();
    s.run->cfall->onDeathComplete(); // something changed, the board settles again
    s.loop.advance(1000);
    // With no move since the last chain, the modifiers step is onIdle. The wake-up comes first
    // because it is sent when the fall starts again, before the board has had its quiet steps.
    EXPECT_EQ(s.log, (Log{"chelp.wake", "cobjectives.onIdle", "cmodifiers.onIdle", "ccamera.onIdle", "ctrigger.onIdle",
                          "chelp.idle"}));
}

// A chain waiting in its first step (the bonus, the continue offer) while later idles finish:
// each finished chain resolves the idle promise that exists then, and a move flag set up for
// the waiting chain is not seen again by the later ones.
TEST(CGameRun, SeveralChainsCanBeUnderWayEachResolvingTheIdlePromiseOfItsTime) {
    Scripted s;
    s.init();
    // Only the first chain has a gate. It takes the move flag when it is set up and then waits, so
    // the second chain finds no flag, runs onIdle and resolves the promise taken above it. When
    // the gate opens, the first chain still runs its endMove and resolves the promise that has
    // been created since.
    s.objectives->idleSteps.resize(1);
    s.run->startMove();
    auto waitingChainsPromise = s.run->getIdlePromise();
    s.run->idle(); // waits in its objectives step
    s.loop.flush();

    s.run->idle(); // a second chain, no move since the first was set up
    s.loop.flush();
    EXPECT_TRUE(waitingChainsPromise.completed()) << "resolved by the chain that finished";
    auto next = s.run->getIdlePromise();
    EXPECT_NE(next, waitingChainsPromise);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "cmodifiers.onIdle"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "cmodifiers.endMove"), 0);

    s.objectives->idleSteps[0].resolve(true);
    s.loop.flush();
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "cmodifiers.endMove"), 1);
    EXPECT_TRUE(next.completed());
}

TEST(CGameRun, CopiesOfGemsGoThroughTheGemController) {
    RunHarness h(Value{{"size", {2, 1}}, {"cells", {"red", "blue"}}});
    // The copy is asked for through the BoardRun interface, as board code would do it. It must
    // have the same colour but be a separate object, so changing one gem leaves the other alone.
    BoardRun& board = *h.run;
    Gem* red = h.gem(0, 0);
    auto copy = board.clone(*red);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type->match, "red");
    EXPECT_NE(copy.get(), red);
}

} // namespace
