/*
 * Fills a shop dialog with one row per item and turns the choice of a row into a purchase through
 * the function given in Setup. The theme's list arrives through addList and setupShop fills it, so
 * the list has to be added first for rows to appear. Both list and offer-wall button may be
 * absent, and each method allows for that.
 */
#include "orvane/minigames/payments/view/VMiniGamePaymentDialog.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentItemRenderer.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/scene/controls/Button.h"

namespace orvane::community {

void VMiniGamePaymentDialog::init() {
    VMiniGamePaymentDialogPlain::init();
    const auto theme = game ? std::dynamic_pointer_cast<MiniGameTheme>(game->theme()) : nullptr;
    if (!theme)
        return;
    offerwall = theme->createButtonMain(game->lang.t("lib.payments.offerwall.freeCredits"));
    offerwall->setVisible(false);
    addChild(offerwall);
}

void VMiniGamePaymentDialog::addList(const std::shared_ptr<InfiniteContainer>& l) {
    VMiniGamePaymentDialogPlain::addList(l);
    if (!list)
        return;
    // Added while the dialog is being made: no shared owner yet, and the list dies with the dialog.
    list->signalChange.add([this] { onSelect(); });
}

void VMiniGamePaymentDialog::setupShop(const Setup& setup) {
    shop = setup;
    if (list) {
        auto records = std::make_shared<Value>(Value::array());
        for (std::size_t i = 0; i < shop.items.size(); ++i)
            if (shop.items[i])
                records->push_back(VMiniGamePaymentItemRenderer::recordOf(*shop.items[i], static_cast<int>(i)));
        list->setItems(records);
    }
    if (offerwall) {
        offerwall->setVisible(shop.offerwallFn != nullptr);
        const auto fn = shop.offerwallFn;
        // An empty function also clears a handler left from an earlier setup.
        offerwall->click = fn ? Button::ClickHandler([fn] { fn(); }) : Button::ClickHandler();
    }
    // The button's visibility may have changed, and the list's height depends on it.
    resize(w(), h());
}

void VMiniGamePaymentDialog::resize(double width, double height) {
    VMiniGamePaymentDialogPlain::resize(width, height);
    const bool withOfferwall = offerwall && offerwall->visible();
    if (offerwall) {
        offerwall->setW(innerW());
        // With the inner bottom at 500 and a button 60 high, the button's top is at 500 + 20 - 60
        // = 460.
        offerwall->setPosition(innerL(), innerB() + OFFERWALL_DROP - offerwall->h());
    }
    // Overrides the height the base gave the list: an inner height of 400 less 60 and the gap of
    // 10 leaves 330.
    if (list && withOfferwall)
        list->resize(innerW(), innerH() - (offerwall->h() + OFFERWALL_GAP));
}

void VMiniGamePaymentDialog::onSelect() {
    if (!list || !shop.purchaseFn)
        return;
    // Clearing the choice below may signal again; the index is then -1 and that call ends here.
    const std::int32_t index = list->selectedIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= shop.items.size())
        return;
    // Copied, so that both outlive a setupShop call made while the purchase is running.
    const auto item = shop.items[static_cast<std::size_t>(index)];
    const auto purchase = shop.purchaseFn;
    // Cleared first: the row may be chosen again whatever the purchase's outcome.
    list->setSelectedIndex(-1);
    purchase(item).otherwise([](const Reason&) {}).done();
}

} // namespace orvane::community
