/*
 * Opens the coin shop as a modal dialog around a VShop view. showShop needs a UI that can host
 * dialogs and a payments controller, and throws before anything is built when either is absent.
 * The view gets the player, the price points and a purchase callback, and the dialog's own promise
 * is handed to the caller.
 */
#include "match3/viewcontroller/shop/VCShop.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/shop/ShopViewMakers.h"
#include "match3/view/shop/VShop.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/payments/MiniGamePayments.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"

#include <stdexcept>

namespace match3 {

VCShop::VCShop(CMain* cmain) : VCController(cmain) {
    ShopViewMakers::install();
}

std::shared_ptr<VShop> VCShop::createVShop() {
    return std::make_shared<VShop>(cmain);
}

orvane::Promise<bool> VCShop::showShop(const std::vector<std::shared_ptr<orvane::PaymentItem>>& payments) {
    auto* host = dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
    const auto controller = std::dynamic_pointer_cast<orvane::MiniGamePayments>(cmain->cpayments);
    if (!host || !controller)
        throw std::logic_error("showShop: the app has no dialogs or no payments controller");
    if (const auto& analytics = cmain->external()->analytics())
        analytics->page("shop");
    const auto theme = Match3Theme::of(*cmain);
    auto dialog = theme->createDialog<orvane::VMiniGameDialog>(theme->dialogSettingsShop);
    dialog->isModal = true;

    // me() is called before data.player is filled, to give the app a player when it has none; the
    // view may still get null.
    if (!cmain->player && cmain->member)
        cmain->member->me();
    auto shop = createVShop();
    VShop::Data data;
    data.player = cmain->player;
    data.payments = payments;
    const std::weak_ptr<orvane::MiniGamePayments> weak = controller;
    // The open shop does not keep the payments controller alive; once that is gone a purchase
    // rejects with "cancelled".
    data.paymentFn = [weak](const std::shared_ptr<orvane::PaymentItem>& item) -> orvane::Promise<void> {
        const auto shown = weak.lock();
        if (!shown)
            return orvane::Promise<void>::rejectedWith("cancelled");
        return shown->purchaseItem(item);
    };
    shop->setup(data);
    dialog->addView(shop);
    dialog->resize(host->width(), host->height());
    liftPremiumWhileInFront(*dialog);
    host->showDialog(dialog, true).done();
    return dialog->promise();
}

} // namespace match3
