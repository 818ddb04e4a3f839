/*
 * Shows the lives dialog and carries its two offers, a refill for coins and a request for lives.
 * showLives checks what it needs, loads the picture and gives a deferred to show, which builds the
 * dialog, fills its callbacks and puts it on screen. That deferred resolves with the dialog's own
 * promise and rejects when the load or the building fails. The callbacks can run after the dialog
 * has gone, so they share a weak pointer to it and a flag that its hide signal sets.
 */
#include "match3/viewcontroller/player/VCPlayer.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/app/seams/IVUI.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/seams/ICPlayerBoosters.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/player/BoosterLives.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/player/Player.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/controls/Button.h"
#include "runtime/tween/Animatable.h"

#include <cmath>
#include <stdexcept>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.player.VCPlayer"));
    return log;
}

// Null when the app's UI is of another type; showLives tests this before anything is loaded, so
// show can use the result directly.
orvane::MiniGameUI* dialogHost(CMain* cmain) {
    return dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
}

} // namespace

std::shared_ptr<VLivesDialog> VCPlayer::createLivesDialog() {
    return Match3Theme::of(*cmain)->createLivesDialog();
}

orvane::Promise<void> VCPlayer::showLives() {
    if (!dialogHost(cmain) || !cmain->cassets)
        throw std::logic_error("showLives: the app has no dialogs or no asset registry");
    if (const auto& analytics = cmain->external()->analytics())
        analytics->page("lives");
    auto result = std::make_shared<orvane::Deferred<void>>();
    std::weak_ptr<void> life = lifeToken();
    cmain->cassets->loadLivesDisplay()
        .then([this, life, result](bool) {
            if (life.expired())
                return;
            // The caller already holds the promise, so an exception from show, such as a missing
            // player, has to reach it as a rejection.
            try {
                show(result);
            } catch (const std::exception& error) {
                result->reject(orvane::Reason(std::string(error.what())));
            }
        })
        .otherwise([result](const orvane::Reason& failure) {
            log().warn("showLives: the lives picture did not load:", failure.toString());
            result->reject(failure);
        });
    return result->promise();
}

void VCPlayer::show(const std::shared_ptr<orvane::Deferred<void>>& result) {
    CMain* app = cmain;
    auto dialog = createLivesDialog();
    dialog->isModal = true;
    std::weak_ptr<VLivesDialog> weak = dialog;
    // Set when the dialog has left the screen, by the player or by the refill.
    auto gone = std::make_shared<bool>(false);
    // me() is called for its effect on app->player, which is read only afterwards; when that is
    // still null, show gives up.
    if (!app->player && app->member)
        app->member->me();
    const std::shared_ptr<Player> player = app->player;
    if (!player)
        throw std::logic_error("showLives: no player");
    VLivesDialog::Data data;
    data.player = player;
    // The price is rounded to a whole number of coins, halves upwards: 11.5 becomes 12.
    data.price = static_cast<std::uint32_t>(
        std::llround(app->cboosters().getBoosterPackSingle(std::make_shared<BoosterLives>()).price));
    data.buyFn = [app, weak, gone] {
        const auto shown = weak.lock();
        // The dialog is tested before the purchase, so a click that comes after it has left spends
        // nothing.
        if (!shown || *gone || !app->cplayer->purchaseLives())
            return;
        const auto theme = Match3Theme::of(*app);
        const auto texture = app->cassets->getMainTexture("icon_life");
        IVUI* hud = app->vcmain().vui();
        Match3Theme::Place to = theme->hudCentre();
        if (const auto icon = hud ? hud->livesIcon() : nullptr)
            to = icon;
        auto close = [app, weak, gone] {
            // Closed by the player during the flight: the dialog stack disposed it already.
            if (*gone)
                return;
            if (const auto still = weak.lock())
                if (auto* host = dialogHost(app))
                    host->hideDialog(still, true).done();
        };
        // The lives are bought by now, so a missing picture or a flight that does not start only
        // costs the animation: the dialog closes at once.
        if (!texture) {
            close();
            return;
        }
        Match3Theme::Place from = std::static_pointer_cast<rt::DisplayObject>(shown->buy);
        Match3Theme::Animation flight = theme->flyTo(from, to, texture, FLY_LIVES);
        if (!flight) {
            close();
            return;
        }
        // The handler the theme put on the flight is moved into the new one and run first;
        // assigning over it would lose that work.
        flight->onComplete = [landed = std::move(flight->onComplete), close] {
            if (landed)
                landed();
            close();
        };
    };
    data.askFn = [app, weak, gone] {
        return app->cplayer->askLives().then([app, weak, gone](const orvane::Value&) {
            if (*gone)
                return;
            if (const auto still = weak.lock())
                if (auto* host = dialogHost(app))
                    host->hideDialog(still, true).done();
        });
    };
    dialog->setup(data);
    liftPremiumWhileInFront(*dialog);
    // The flag and the promise are hooked up before showDialog, so a hide cannot be missed.
    dialog->signalHide.add([gone] { *gone = true; });
    dialog->promise().then([result](bool) { result->resolve(); }).done();
    dialogHost(app)->showDialog(dialog, true).done();
}

} // namespace match3
