/*
 * Builds the callback that asks the player before a sale: it finds the current game, fills the
 * texts in that game's language, shows the device's confirmation and passes the outcome on as yes
 * or no. The game is looked up again at each call, because a reboot replaces it.
 */
#include "pwk/entry/PurchaseSheet.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/payment/PaymentItem.h"

#include <stdexcept>

namespace pwk {

PurchaseSheet::Texts PurchaseSheet::texts(const orvane::MiniGame& game, const rt::StoreBilling::Product& product) {
    const orvane::Lang& lang = game.lang;
    Texts texts{lang.t("payments.confirm.title"), {}, lang.t("lib.general.buy"), lang.t("lib.general.cancel")};
    const auto& me = game.member ? game.member->me() : nullptr;
    std::shared_ptr<orvane::PaymentItem> item;
    // Null entries are skipped, and of several items with the same id the last one wins.
    if (me)
        for (const auto& held : me->iaps)
            if (held && held->id == product.productId)
                item = held;
    // The quantity shown includes the bonus: 100 with a bonus of 20 reads 120. Without a matching
    // item the message names the price alone.
    if (item)
        texts.text = lang.t("payments.confirm.text",
                            {{"quantity", lang.number(static_cast<double>(item->quantity) + item->bonus)},
                             {"price", product.localizedPrice}});
    else
        texts.text = lang.t("payments.confirm.other", {{"price", product.localizedPrice}});
    return texts;
}

rt::DesktopStoreBilling::Sheet PurchaseSheet::of(std::function<orvane::MiniGame*()> game) {
    return [game = std::move(game)](const rt::StoreBilling::Product& product, std::function<void(bool)> answer) {
        orvane::MiniGame* shown = game();
        const auto& external = shown ? shown->external() : nullptr;
        const auto& device = external ? external->device() : nullptr;
        // The throw leaves answer uncalled, so the caller learns of this case from the exception
        // alone.
        if (!device)
            throw std::runtime_error("purchase sheet: no game to show it");
        const Texts t = texts(*shown, product);
        // A rejected dialog answers no. Each handler holds its own copy of answer, since the
        // dialog can settle after this function has returned.
        device->showConfirm(t.text, t.title, t.buy, t.cancel)
            .then([answer](bool yes) { answer(yes); }, [answer](const orvane::Reason&) { answer(false); });
    };
}

} // namespace pwk
