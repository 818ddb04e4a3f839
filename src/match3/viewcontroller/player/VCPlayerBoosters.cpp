/*
 * Sells booster packs in a dialog, makes booster buttons and flies credited boosters to the HUD. A
 * purchase goes from purchaseBooster, which loads the picture, to showPurchase, which fills and
 * shows the dialog. Both work on copies of one deferred, so whichever end comes first, a paid
 * pack, a close or a failed load, settles the promise the caller got. The widgets come from the
 * app's theme, looked up again for each call.
 */
#include "match3/viewcontroller/player/VCPlayerBoosters.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/app/seams/IVUI.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/seams/ICPlayerBoosters.h"
#include "match3/model/player/Booster.h"
#include "match3/view/player/VBoosterPurchaseDialog.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/animations/OnceAnimationFlyToCloud.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/tween/Animatable.h"

#include <numbers>
#include <stdexcept>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.player.VCPlayerBoosters"));
    return log;
}

constexpr double kCreditTime = 2;
constexpr std::uint32_t kCreditRadius = 300;

orvane::MiniGameUI* dialogHost(CMain* cmain) {
    return dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
}

} // namespace

std::shared_ptr<Match3Theme> VCPlayerBoosters::m3theme() const {
    return Match3Theme::of(*cmain);
}

orvane::Promise<std::shared_ptr<Booster>> VCPlayerBoosters::purchaseBooster(std::shared_ptr<Booster> booster,
                                                                            PackOfBoosters pack) {
    if (!booster)
        throw std::logic_error("purchaseBooster: no booster");
    if (!dialogHost(cmain) || !cmain->cassets)
        throw std::logic_error("purchaseBooster: the app has no dialogs or no asset registry");
    if (const auto& analytics = cmain->external()->analytics())
        analytics->page("booster_" + booster->type);
    Result result;
    std::weak_ptr<void> life = lifeToken();
    // The pack moves into shared ownership here: the load's callback and later the dialog's data
    // need it after this call has returned.
    auto packed = std::make_shared<PackOfBoosters>(std::move(pack));
    cmain->cassets->loadBoosterPurchase(*booster)
        .then([this, life, booster, packed, result](bool) {
            if (!life.expired())
                showPurchase(booster, packed, result);
        })
        .otherwise([booster, result](const orvane::Reason& failure) {
            log().warn("purchaseBooster: the picture of", booster->type, "did not load:", failure.toString());
            result.reject(failure);
        });
    return result.promise();
}

void VCPlayerBoosters::showPurchase(const std::shared_ptr<Booster>& booster,
                                    const std::shared_ptr<PackOfBoosters>& pack, const Result& result) {
    const auto theme = m3theme();
    auto dialog = theme->createDialog<VBoosterPurchaseDialog>();
    std::weak_ptr<VBoosterPurchaseDialog> weak = dialog;
    CMain* app = cmain;
    VBoosterPurchaseDialog::Data data;
    data.booster = booster;
    data.pack = pack;
    // The callback is given to the dialog itself, so it holds the dialog weakly; a shared pointer
    // could make the dialog keep itself alive. The return value tells the dialog whether the pack
    // was bought.
    data.purchaseFn = [app, weak, booster, result](const PackOfBoosters& bought) {
        // Refused: the shop is open over the dialog, which stays for another try.
        if (!app->cboosters().purchaseBoosterPack(bought))
            return false;
        if (const auto shown = weak.lock())
            if (auto* host = dialogHost(app))
                host->hideDialog(shown, true).done();
        result.resolve(booster);
        return true;
    };
    dialog->setup(data);
    liftPremiumWhileInFront(*dialog);
    // A refused purchase leaves the result unsettled, so a later close still has a promise to
    // reject.
    dialog->signalClosed.addOnce([result] { result.reject("cancelled"); });
    theme->dialogAutoSize(*dialog);
    dialogHost(app)->showDialog(dialog, true).done();
}

std::shared_ptr<VBooster> VCPlayerBoosters::createVBoosterInstance(bool ingame) {
    return m3theme()->createBoosterInstance(ingame);
}

std::shared_ptr<VBooster> VCPlayerBoosters::createVBooster(std::shared_ptr<Booster> booster, bool ingame,
                                                           VBooster::Data data) {
    auto button = createVBoosterInstance(ingame);
    // The booster argument wins over one already set in data.
    data.booster = std::move(booster);
    button->setup(data);
    return button;
}

Match3Theme::Animation VCPlayerBoosters::playCreditPacks(const std::vector<PackOfBoosters>& packs,
                                                         Match3Theme::Place from, Match3Theme::Place to) {
    const auto theme = m3theme();
    const auto root = theme->displayRoot();
    if (!root)
        throw std::logic_error("playCreditPacks: no display to fly on");
    Match3Theme::Particles icons;
    // A pack without a booster gets no icon, so three packs of which one is empty give two. When
    // no icon is left the result is null, and callers must test for that.
    for (const PackOfBoosters& pack : packs)
        if (pack.booster)
            icons.push_back(root->addChild(theme->createBoosterIcon(*pack.booster)));
    if (icons.empty())
        return nullptr;
    // An empty place is what the default argument gives. It is replaced by the play button, or by
    // the HUD centre when there is no HUD or no button.
    if (std::holds_alternative<std::monostate>(to)) {
        IVUI* hud = cmain->vcmain().vui();
        if (const auto play = hud ? hud->playButton() : nullptr)
            to = play;
        else
            to = theme->hudCentre();
    }
    // The places are moved into the flight, but icons is not, because the completion handler below
    // still needs them.
    orvane::OnceAnimationFlyToCloud flight(icons, std::move(from), std::move(to), kCreditTime, kCreditRadius,
                                           -std::numbers::pi / 2, std::numbers::pi / 3);
    // The bend on the other side of the straight line.
    flight.nodes.front().angle = -flight.nodes.front().angle;
    Match3Theme::Animation played = flight.play();
    if (!played)
        throw std::logic_error("playCreditPacks: the flight did not start");
    // The handler's own copy of icons keeps them alive until the flight ends. A caller that sets
    // another onComplete has to run this one too, or the icons stay on the display.
    played->onComplete = [icons] {
        for (const auto& icon : icons)
            icon->removeFromParent(true);
    };
    return played;
}

} // namespace match3
