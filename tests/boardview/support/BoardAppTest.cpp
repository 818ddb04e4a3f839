#include "boardview/support/BoardAppTest.h"

#include "app/support/PackagedDisplay.h"
#include "boardview/support/BoardTest.h"
#include "common/SourceRoot.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/games/VGame.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"

#include <fstream>
#include <iterator>
#include <string>

namespace board_test {

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

BoardAppTest::BoardAppTest() {
    orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
    match3::CMainFactories factories;
    factories.runViewControllers = &pwk::VCGameSetPWK::forAnyRun;
    app = orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3", std::move(factories));
    app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
    app->lang.changeFromText("en", readText(testsupport::sourceRoot() / "content/lang/en.json"));
    EXPECT_TRUE(app_testing::startPackagedDisplay(*app, loop));
}

BoardAppTest::~BoardAppTest() {
    if (run)
        if (auto shown = std::dynamic_pointer_cast<match3::VGame>(run->vgame)) {
            shown->removeFromParent();
            shown->dispose();
        }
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
    auto game = std::make_shared<match3::Game>();
    episode = std::make_shared<match3::Episode>();
    for (unsigned i = 1; i < index; ++i)
        episode->addLevel(std::make_shared<match3::Level>());
    episode->addLevel(game->level);
    objectives.push_back({{"type", "moves"}, {"moves", moves}});
    game->level->levelData = boardDocument(
        6, 6, [](unsigned x, unsigned y) { return orvane::Value(x == 0 ? "red" : ((x + y) % 2 ? "blue" : "green")); },
        {{"objectives", objectives}});
    run->init(*app, game);
    auto shown = std::dynamic_pointer_cast<rt::DisplayObject>(run->vgame);
    dynamic_cast<orvane::MiniGameUI&>(*app->ui).root()->layerViews->addChild(shown);
    result = run->runGame();
    loop.advance(100);
}

std::shared_ptr<match3::LevelResult> BoardAppTest::settled(double ms) {
    for (double t = 0; t < ms && !result.completed(); t += 20)
        loop.advance(20);
    return result.resolved() ? result.resolver()->value() : nullptr;
}

match3::VGame& BoardAppTest::screen() const {
    return dynamic_cast<match3::VGame&>(*run->vgame);
}

} // namespace board_test
