/*
 * Brings up a logged-in app without its full boot and gives tests the means to play with it.
 * logIn() makes the app from a small factory table and then takes the steps itself in a fixed
 * order: configuration and texts, the server connection, the display, and the theme's textures. It
 * can be called again for a new app on the same server, whose database keeps what was saved. The
 * remaining helpers need a completed logIn(), since they reach through the current app to its
 * controllers, its dialog layer and its touch input.
 */
#include "app/support/BoosterAppTest.h"

#include "app/support/PackagedDisplay.h"
#include "app/support/StandInPurchase.h"

#include "common/SourceRoot.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/player/CPlayerBoosters.h"
#include "match3/model/player/Booster.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "pwk/controller/assets/CAssetsPWK.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchPhase.h"
#include "services/StandInServer.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace booster_testing {

namespace {

// A file that cannot be opened reads as an empty string.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Plain coloured blocks stand for the HUD. The view sits at y 1400, so the icon placed at (900,
// 50) inside it appears at (900, 1450) in the layer.
FakeHud::FakeHud(Seen& seen) : seen_(seen), view_(std::make_shared<orvane::Container>()) {
    view_->addChild(std::make_shared<rt::Quad>(1080, 400, 0x224466));
    view_->resize(1080, 400);
    view_->setY(1400);
    icon_ = view_->addChild(std::make_shared<rt::Quad>(60, 60, 0xFFCC00));
    icon_->setPosition(900, 50);
    play_ = view_->addChild(std::make_shared<rt::Quad>(200, 100, 0x33AA33));
    play_->setPosition(540, 300);
}

BoosterAppTest::BoosterAppTest() {
    // The same stand-in, now also checking store purchases with the test key.
    standIn->stop();
    standIn = services_testing::startStandIn(data.path() / "server", 4, testsupport::sourceRoot() / "content",
                                             [](devserver::Settings& settings) {
                                                 settings.verifPublicKeyPem = fixture("test_verif_public.pem");
                                                 settings.storePublicKeyPem = fixture("test_store_public.pem");
                                             });
    orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
}

BoosterAppTest::~BoosterAppTest() {
    // Disposed here, while the server and the display of the base fixture still exist. There is no
    // app if logIn() never ran.
    if (app)
        app->dispose();
    app.reset();
}

void BoosterAppTest::logIn() {
    if (app)
        app->dispose();
    // The pointer does not own the screen, which goes with the old app. Cleared here, it also
    // stays null when a test's table makes a different main screen.
    mainScreen = nullptr;
    auto facade = makeFacade();
    facade->analytics()->addService(std::make_shared<RecordingPages>(seen));
    match3::CMainFactories factories;
    factories.assets = [](match3::CMain& made) { return std::make_shared<pwk::CAssetsPWK>(&made); };
    factories.payments = [this](match3::CMain& made) {
        return std::make_shared<app_testing::CountingShop>(&made, seen.shopOpened);
    };
    factories.vcMain = [this](match3::CMain&) {
        auto screen = std::make_shared<HudMainScreen>();
        screen->hud = std::make_shared<FakeHud>(seen);
        mainScreen = screen.get();
        return screen;
    };
    // Last before the app is made, so a test's entries replace the ones above.
    if (adjustFactories)
        adjustFactories(factories);
    app = orvane::MiniGame::create<match3::CMain>(sprite, facade, 1.2, "15:3", factories);
    app->config["sharedVersion"] = 1;
    app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
    app->lang.changeFromText("en", readText(testsupport::sourceRoot() / "content/lang/en.json"));
    // The connection below goes to this address, so it has to be set first.
    app->server->initHttpServer(restUrl());
    auto read = settle(app->member->initShared());
    // A failed ASSERT leaves only this method: the steps after it are skipped, but the calling
    // test runs on unless it checks for the failure.
    ASSERT_TRUE(read->value);
    auto reply = settle(app->server->connection());
    // Without a value the message gives the reason, or "pending" when the promise has not settled
    // at all.
    ASSERT_TRUE(reply->value) << (reply->reason ? testing_support::describe(*reply->reason) : "pending");

    // The display, the dialogs and the theme's textures.
    ASSERT_TRUE(app_testing::startPackagedDisplay(*app, loop));
    auto atlas = settle(app->cassets->loadAtlas(match3::CAssets::MAIN, match3::CAssets::SC, match3::CAssets::EX));
    ASSERT_TRUE(atlas->value) << (atlas->reason ? testing_support::describe(*atlas->reason) : "pending");
    // Put on the layer by hand, and only if the screen made above is the one in use.
    if (mainScreen && factories.vcMain)
        ui().root()->layerControls->addChild(mainScreen->hud->view());
    loop.flush();
}

void BoosterAppTest::save() {
    auto saved = settle(app->member->save());
    ASSERT_TRUE(saved->value) << (saved->reason ? testing_support::describe(*saved->reason) : "pending");
}

std::string BoosterAppTest::id() {
    // Empty until the server has given the member an id.
    return app->member->me()->memberId.value_or("");
}

void BoosterAppTest::buyCoins(const std::string& product) {
    // The order id is built from product and member: product "p1" for member "7" gives
    // "order-p1-7". A second purchase of the same product by the same member therefore carries the
    // same order id.
    app_testing::verifyPurchase(*standIn, id(), product, "order-" + product + "-" + id());
}

match3::CPlayerBoosters& BoosterAppTest::cboosters() {
    // Throws std::bad_cast if a test's table put another kind of object here, so the test stops at
    // the cause.
    return dynamic_cast<match3::CPlayerBoosters&>(app->cboosters());
}

match3::VCPlayerBoosters& BoosterAppTest::vcboosters() {
    return dynamic_cast<match3::VCPlayerBoosters&>(*app->vcboosters);
}

match3::Match3Theme& BoosterAppTest::theme() {
    return *match3::Match3Theme::of(*app);
}

orvane::MiniGameUI& BoosterAppTest::ui() {
    return dynamic_cast<orvane::MiniGameUI&>(*app->ui);
}

std::shared_ptr<match3::Booster> BoosterAppTest::booster(const std::string& type) {
    auto found = app->playerBoosters().getBooster(type);
    // Thrown with the type's name, so callers may use the result without a null check.
    if (!found)
        throw std::logic_error("no booster " + type);
    return found;
}

std::shared_ptr<rt::DisplayObject> BoosterAppTest::topDialog() {
    const auto& layer = ui().root()->layerDialogs;
    // Later children are drawn above earlier ones, so the search runs from the end. Children that
    // are not dialogs are passed over, and null means that no dialog is on the layer.
    for (int i = layer->numChildren() - 1; i >= 0; --i)
        if (auto dialog = std::dynamic_pointer_cast<orvane::VMiniGameDialog>(layer->getChildAt(i)))
            return dialog;
    return nullptr;
}

std::size_t BoosterAppTest::imagesOnRoot() {
    std::size_t count = 0;
    const auto root = ui().root();
    // Looks at the root's direct children only; images inside its layers are not counted. Tests
    // compare the number before and after an effect.
    for (int i = 0; i < root->numChildren(); ++i)
        if (std::dynamic_pointer_cast<rt::Image>(root->getChildAt(i)))
            ++count;
    return count;
}

void BoosterAppTest::tap(const rt::DisplayObject& object) {
    tapTogether(object, 1);
}

// Queues all began and ended pairs before any frame runs, so several taps arrive with no frame
// between them, as in a hasty double tap.
void BoosterAppTest::tapTogether(const rt::DisplayObject& object, int times) {
    // Bounds are taken in stage coordinates, where touches are given, and the centre is hit. A 60
    // by 60 icon whose corner is at (900, 1450) on the stage is touched at (930, 1480). Whatever
    // lies on top at that point gets the touch.
    const rt::Rectangle bounds = object.getBounds(app->scene->instance()->stage().get());
    const double x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
    auto& touches = app->scene->instance()->touchProcessor();
    for (int i = 0; i < times; ++i) {
        touches.enqueue(0, rt::TouchPhase::began, x, y);
        touches.enqueue(0, rt::TouchPhase::ended, x, y);
    }
    advance(kFrameMs);
    advance(kFrameMs);
}

} // namespace booster_testing
