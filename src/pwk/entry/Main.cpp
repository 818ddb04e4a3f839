/*
 * Assembles the game from its wiring: the platform services go into one facade, the match-3 parts
 * into a factory table, and CMainPWK is created from both. The constructor boots once and
 * registers boot() as MiniGame's static hook, so a reboot takes the same path with the same wiring
 * and new objects. The guilds feature holds a plain pointer to the game and therefore always goes
 * before it. The wiring's callbacks run at fixed points in boot(), so their order is part of what
 * callers rely on.
 */
#include "pwk/entry/Main.h"

#include "match3/controller/facebook/CFacebook.h"
#include "match3/controller/payments/CPayments.h"
#include "match3/controller/push/CPush.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/viewcontroller/shop/VCShop.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameApp.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/community/MiniGameGuildsFeature.h"
#include "orvane/minigames/community/MiniGameMessages.h"
#include "orvane/minigames/ranking/MiniGameRanking.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/analytics/services/AnalyticsServiceAttribution.h"
#include "orvane/multiplatform/analytics/services/AnalyticsServiceFacebook.h"
#include "orvane/multiplatform/analytics/services/AnalyticsServiceGoogleMobile.h"
#include "orvane/multiplatform/analytics/services/AnalyticsServiceOrvane.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/multiplatform/device/DeviceAPIPlayStore.h"
#include "orvane/multiplatform/device/StageDialogs.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderPlayStoreAttribution.h"
#include "orvane/multiplatform/errors/ErrorAPIMobile.h"
#include "orvane/multiplatform/facebook/FacebookAPIAndroid.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPIPlayStore.h"
#include "orvane/multiplatform/network/NetworkAPIAndroid.h"
#include "orvane/multiplatform/payment/PaymentAPIPlayStore.h"
#include "orvane/multiplatform/push/PushAPIAndroid.h"
#include "orvane/multiplatform/rating/RatingAPIPlayStore.h"
#include "orvane/multiplatform/share/ShareAPIMobile.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/entry/PurchaseSheet.h"
#include "pwk/entry/Version.h"
#include "pwk/view/shop/ShopViewMakersPWK.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"
#include "runtime/classic/DisplayObjectContainer.h"
#include "runtime/classic/Stage.h"
#include "runtime/native/DesktopStoreBilling.h"
#include "runtime/native/DeviceExtension.h"

#include <stdexcept>

namespace pwk {

// Starts from the story edition's entries and then sets the game's own; boot() lets the wiring
// adjust the result before the game takes it.
match3::CMainFactories Main::factories() {
    match3::CMainFactories table;
    match3::StoryFactories::addEditionTo(table);
    table.runViewControllers = &VCGameSetPWK::forAnyRun;
    // The store's coins: the server holds the balance; the game's shop shows the items.
    table.payments = [](match3::CMain& app) { return std::make_shared<match3::CPayments>(&app); };
    // The view makers are installed when the shop is made, ahead of the controller that shows
    // them.
    table.vcShop = [](match3::CMain& app) {
        ShopViewMakersPWK::install();
        return std::make_shared<match3::VCShop>(&app);
    };
    // The lives notification and the reminders; lives asked from and given to friends.
    table.push = [](match3::CMain& app) { return std::make_shared<match3::CPush>(&app); };
    table.facebook = [](match3::CMain& app) { return std::make_shared<match3::CFacebook>(&app); };
    return table;
}

Main::Main(Wiring wiring) : wiring_(std::move(wiring)) {
    if (!wiring_.sprite)
        throw std::logic_error("Main: no document object");
    // A device or billing left out of the wiring is taken from the process-wide one; boot() reads
    // only the wiring.
    if (!wiring_.device)
        wiring_.device = rt::DeviceExtension::shared();
    if (!wiring_.billing)
        wiring_.billing = rt::StoreBilling::shared();
    // The sheet asks for the game each time instead of keeping a pointer, because a reboot
    // replaces game_. Other kinds of billing have no sheet to set.
    if (auto desktop = std::dynamic_pointer_cast<rt::DesktopStoreBilling>(wiring_.billing))
        desktop->setSheet(PurchaseSheet::of([this]() -> orvane::MiniGame* { return game_.get(); }));
    // Captures this, so the destructor has to clear it.
    orvane::MiniGame::boot = [this] { boot(); };
    boot();
}

// Saves first, while the member still exists, then drops the guilds before the game they point to.
// The sheet and the boot hook go last, because both capture this and are held outside this object.
Main::~Main() {
    // The player's local copy, so that the next start logs in as the same member.
    if (game_ && game_->member) {
        const auto& me = game_->member->me();
        // A start that never got as far as a member with an id has nothing to save.
        if (me && me->memberId)
            game_->save();
    }
    if (guilds_)
        guilds_->dispose();
    guilds_.reset();
    if (game_)
        game_->dispose();
    game_.reset();
    if (auto desktop = std::dynamic_pointer_cast<rt::DesktopStoreBilling>(wiring_.billing))
        desktop->setSheet(nullptr);
    orvane::MiniGame::boot = nullptr;
}

void Main::boot() {
    ++boots_;
    // A reboot has disposed the last game already; its feature goes with it.
    if (guilds_)
        guilds_->dispose();
    guilds_.reset();
    // Releases the old game before the new one is built, and after the feature that points to it.
    game_.reset();
    const PWKConfig& config = wiring_.config;

    auto facade = std::make_shared<orvane::ExternalAPI>();
    facade->setError(std::make_shared<orvane::ErrorAPIMobile>());
    facade->setNetwork(std::make_shared<orvane::NetworkAPIAndroid>());
    facade->setConfig(std::make_shared<orvane::ConfigAPIApp>(Version::version, config.configUrl));
    auto device = std::make_shared<orvane::DeviceAPIPlayStore>(wiring_.device, config.storeAppId);
    // The wiring's maker comes first and is called at each boot. Otherwise the sprite's stage
    // shows the dialogs, and without a stage none are set here.
    if (wiring_.dialogs)
        device->setDialogs(wiring_.dialogs());
    else if (auto* stage = wiring_.sprite->stage())
        device->setDialogs(std::make_shared<orvane::StageDialogs>(*stage));
    facade->setDevice(device);
    device->idProvider = std::make_shared<orvane::DeviceIdProviderPlayStoreAttribution>();
    // The same billing object serves every boot, while the payment service around it is new.
    auto payment = std::make_shared<orvane::PaymentAPIPlayStore>(config.storePublicKey, wiring_.billing);
    facade->setPayment(payment);
    payment->acceptLocalPayment = true;
    facade->setPush(std::make_shared<orvane::PushAPIAndroid>(config.pushSenderId));

    const auto& analytics = facade->analytics();
    analytics->addService(std::make_shared<orvane::AnalyticsServiceOrvane>(config.analyticsAppKey));
    analytics->addService(std::make_shared<orvane::AnalyticsServiceAttribution>(
        config.attributionId, config.attributionTokens, config.attributionSecret));
    analytics->addService(std::make_shared<orvane::AnalyticsServiceFacebook>());
    analytics->addService(std::make_shared<orvane::AnalyticsServiceGoogleMobile>(config.webAnalyticsId));

    facade->setFacebook(std::make_shared<orvane::FacebookAPIAndroid>(config.socialAppId, config.socialNamespace, true,
                                                                     config.socialGraphPrefix));
    facade->setGamecenter(std::make_shared<orvane::GameCenterAPIPlayStore>());
    facade->setRating(std::make_shared<orvane::RatingAPIPlayStore>(config.storeAppId));
    facade->setShare(std::make_shared<orvane::ShareAPIMobile>());
    // The services are all in the facade by now and no game uses them yet, so a caller can still
    // change them.
    if (wiring_.servicesWired)
        wiring_.servicesWired(*facade);

    match3::CMainFactories table = factories();
    if (wiring_.adjustFactories)
        wiring_.adjustFactories(table);
    game_ = orvane::MiniGame::create<CMainPWK>(wiring_.sprite, facade, Version::version, Version::buildHash,
                                               std::move(table));
    // Set before init() below; without a surface the scene keeps what it was created with.
    if (wiring_.surface)
        game_->scene->surface = wiring_.surface;
    // The shell makes a null ranking: the friends ranking lives in the community library.
    game_->ranking = std::make_shared<orvane::MiniGameRanking>(game_.get());
    // The inbox takes the "message" server messages. The match-3 app keeps messaging off, so the
    // options offer no choice of who may write to the player.
    game_->messages = std::make_shared<orvane::MiniGameMessages>(game_.get());
    guilds_ = std::make_unique<orvane::MiniGameGuildsFeature>(game_.get());
    // Has to be set before gameMade, which may wrap it: GameProgram keeps this callback and calls
    // it before reporting ready. The feature is looked up when the game is ready, not captured.
    game_->onReady = [this] {
        if (guilds_)
            guilds_->start();
    };
    // Both keys get the one REST address, so the game's data comes from the same server as its
    // calls.
    game_->config["restUrl"] = config.restUrl;
    game_->config["dataUrl"] = config.restUrl;
    // The last chance to change the game before its start; the story editor is installed here.
    if (wiring_.gameMade)
        wiring_.gameMade(*game_);
    // Comes last because it begins the start, which needs the services, the config and onReady in
    // place.
    orvane::MiniGameApp::init(*game_, config.remoteAssetsUrl).done();
}

} // namespace pwk
