/*
 * Builds a match-3 app on a manual clock, puts a level run on its screen and lets a test drive
 * that run to its end. The constructor makes the app, and play then builds a level, attaches its
 * view and chains the opening to the run. Both report through one promise, which settled watches
 * while it advances the clock. Tests call play before screen or settled, since these read the run
 * and the promise it sets. The destructor takes things down in reverse: view, run, then app.
 */
#include "boardview/support/BoardAppTest.h"

#include "app/support/PackagedDisplay.h"
#include "boardview/support/BoardTest.h"
#include "common/SourceRoot.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/player/CPremiumLedger.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/games/VGame.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/OrvaneScene.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchPhase.h"

#include <fstream>
#include <iterator>
#include <string>

namespace board_test {

namespace {

// The app's coin ledger, counting the shop's openings.
class CountingLedger : public match3::CPremiumLedger {
public:
    CountingLedger(orvane::MiniGame* game, std::shared_ptr<int> shops)
        : CPremiumLedger(game), shops_(std::move(shops)) {}
    orvane::Promise<void> showPayments() override {
        // The count is shared with the fixture, so a test can still read it whatever becomes of
        // the ledger. The promise is already resolved, so a caller waiting on the shop goes on
        // without any payment.
        ++*shops_;
        return orvane::Promise<void>::resolvedWith();
    }

private:
    std::shared_ptr<int> shops_;
};

std::string readText(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

BoardAppTest::BoardAppTest() {
    // This setting is static, not part of the app, so it is made before the app exists and the
    // destructor has to clear it again.
    orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
    match3::CMainFactories factories;
    factories.runViewControllers = &pwk::VCGameSetPWK::forAnyRun;
    // A local copy lets the factory capture the counter itself instead of the fixture's this
    // pointer.
    std::shared_ptr<int> counted = shops;
    factories.payments = [counted](match3::CMain& cmain) { return std::make_shared<CountingLedger>(&cmain, counted); };
    app = orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3", std::move(factories));
    app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
    app->lang.changeFromText("en", readText(testsupport::sourceRoot() / "content/lang/en.json"));
    EXPECT_TRUE(app_testing::startPackagedDisplay(*app, loop));
}

BoardAppTest::~BoardAppTest() {
    // A test that never called play has no run. Otherwise the view still hangs on the app's views
    // layer, so it is detached and disposed while the app is alive.
    if (run)
        if (auto shown = std::dynamic_pointer_cast<match3::VGame>(run->vgame)) {
            shown->removeFromParent();
            shown->dispose();
        }
    // The run was initialised with a reference to the app, so the fixture lets go of it before the
    // app is disposed.
    run.reset();
    if (app)
        app->dispose();
    app.reset();
    loop.flush();
    orvane::AssetFolder::setApplicationDirectory({});
}

void BoardAppTest::play(orvane::Value objectives, unsigned moves, unsigned index) {
    run = std::make_shared<match3::CGameRunMatch3>();
    app->giveRunViewControllers(*run);
    if (adjust)
        adjust(*run);
    auto game = std::make_shared<match3::Game>();
    episode = std::make_shared<match3::Episode>();
    // Empty levels fill the places before the tested one: index 3 adds two, so the game's level
    // comes third. Index 1 adds none.
    for (unsigned i = 1; i < index; ++i)
        episode->addLevel(std::make_shared<match3::Level>());
    episode->addLevel(game->level);
    objectives.push_back({{"type", "moves"}, {"moves", moves}});
    // Three colours in diagonals: no line of three on the board, so nothing falls at the start.
    static const char* const colours[] = {"red", "blue", "green"};
    // A step right shifts the colour by one and a step down by two, so direct neighbours always
    // differ. Row 0 starts red, blue, green and row 1 starts green, red, blue.
    const auto diagonals = [](unsigned x, unsigned y) { return orvane::Value(colours[(x + 2 * y) % 3]); };
    game->level->levelData =
        boardDocument(6, 6, cellAt ? cellAt : std::function<orvane::Value(unsigned, unsigned)>(diagonals),
                      {{"objectives", objectives}});
    run->init(*app, game);
    auto shown = std::dynamic_pointer_cast<rt::DisplayObject>(run->vgame);
    dynamic_cast<orvane::MiniGameUI&>(*app->ui).root()->layerViews->addChild(shown);
    // As the app plays a level: the opening, then the run.
    orvane::Deferred<std::shared_ptr<match3::LevelResult>> played;
    // Taken before the run starts, so the test holds a pending promise even while the opening
    // still plays.
    result = played.promise();
    // The callback must not keep the run alive. If the run is gone when the opening ends, nothing
    // starts and the result stays pending.
    std::weak_ptr<match3::CGameRun> weak = run;
    run->startGame().after([weak, played] {
        if (auto live = weak.lock())
            live->runGame().then([played](const std::shared_ptr<match3::LevelResult>& r) { played.resolve(r); },
                                 [played](const orvane::Reason& reason) { played.reject(reason); });
    });
    loop.advance(100);
}

// Null means either that the time ran out or that the run was rejected. Time is checked before
// each step, so 50 ms allows three steps, 60 ms in all. A result that is already decided costs no
// time.
std::shared_ptr<match3::LevelResult> BoardAppTest::settled(double ms) {
    for (double t = 0; t < ms && !result.completed(); t += 20)
        loop.advance(20);
    return result.resolved() ? result.resolver()->value() : nullptr;
}

void BoardAppTest::tapTogether(const rt::DisplayObject& object, int times) {
    // The centre is worked out once in stage coordinates, so every tap lands on the same point
    // even if the first one moves the object.
    const rt::Rectangle bounds = object.getBounds(app->scene->instance()->stage().get());
    const double x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
    auto& touches = app->scene->instance()->touchProcessor();
    for (int i = 0; i < times; ++i) {
        touches.enqueue(0, rt::TouchPhase::began, x, y);
        touches.enqueue(0, rt::TouchPhase::ended, x, y);
    }
    loop.advance(17);
    loop.advance(17);
}

// Needs an earlier play. A view of another class throws std::bad_cast.
match3::VGame& BoardAppTest::screen() const {
    return dynamic_cast<match3::VGame&>(*run->vgame);
}

} // namespace board_test
