/*
 * Shows one purchasable item as a button tile. The parts are optional and are handed in through
 * the add methods; setup then binds the item and its purchase function, writes the texts and lays
 * the tile out. Parts should be in place before setup, because adding one neither fills nor
 * positions it. Later size changes only repeat the layout.
 */
#include "orvane/minigames/payments/view/VMiniGamePaymentItem.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>
#include <cmath>

namespace orvane {

VMiniGamePaymentItem::VMiniGamePaymentItem(MiniGame* game) : game(game) {
    spacing.paddingT = spacing.paddingB = spacing.paddingL = spacing.paddingR = 20;
    spacing.gap = 20;
    // The purchase's promise keeps the tile disabled until it settles.
    click = [this]() -> Promise<void> {
        if (!purchaseFn || !paymentItem)
            return Promise<void>::resolvedWith();
        return purchaseFn(paymentItem);
    };
}

void VMiniGamePaymentItem::addTitle(const std::shared_ptr<Text>& text) {
    title = text;
    addChild(title);
}

void VMiniGamePaymentItem::addQuantity(const std::shared_ptr<IconLabel>& label) {
    quantity = label;
    addChild(quantity);
}

void VMiniGamePaymentItem::addDisplay(const std::shared_ptr<rt::DisplayObject>& picture) {
    display = picture;
    addChild(display);
}

void VMiniGamePaymentItem::addPriceText(const std::shared_ptr<Text>& text) {
    priceText = text;
    addChild(priceText);
}

void VMiniGamePaymentItem::addPriceButton(const std::shared_ptr<Button>& button) {
    priceButton = button;
    addChild(priceButton);
}

// Stays hidden until setupInfo finds a tag to show.
void VMiniGamePaymentItem::addStickerBackground(const std::shared_ptr<rt::DisplayObject>& background) {
    stickerBackground = background;
    stickerBackground->setVisible(false);
    addChild(stickerBackground);
}

void VMiniGamePaymentItem::addStickerLabel(const std::shared_ptr<Text>& text) {
    stickerLabel = text;
    stickerLabel->setVisible(false);
    addChild(stickerLabel);
}

void VMiniGamePaymentItem::setup(const Setup& data) {
    payments = data.payments;
    paymentItem = data.paymentItem;
    purchaseFn = data.purchaseFn;
    setupInfo();
}

void VMiniGamePaymentItem::setupInfo() {
    if (!paymentItem)
        return;
    // Shows the amount with its bonus included: 500 and 50 appear as 550. The cast makes the sum a
    // floating-point one, so large integers cannot overflow.
    if (quantity)
        quantity->setText(game->lang.number(static_cast<double>(paymentItem->quantity) + paymentItem->bonus));
    // A price button takes precedence; the plain price text is filled only when there is none.
    if (priceButton)
        priceButton->setTextLabel(paymentItem->price);
    else if (priceText)
        priceText->setText(paymentItem->price);
    // Only these two tags have a sticker; any other value hides it, which also resets a tile that
    // is set up again.
    const bool tagged = paymentItem->tag == "value" || paymentItem->tag == "popular";
    if (stickerLabel) {
        if (tagged)
            stickerLabel->setText(game->lang.t("lib.payments.tags." + paymentItem->tag));
        stickerLabel->setVisible(tagged);
    }
    // Follows the label, so a background without a label stays hidden.
    if (stickerBackground)
        stickerBackground->setVisible(stickerLabel && stickerLabel->visible());
    reposition();
}

void VMiniGamePaymentItem::setW(double value) {
    Button::setW(value);
    reposition();
}

void VMiniGamePaymentItem::setH(double value) {
    Button::setH(value);
    reposition();
}

void VMiniGamePaymentItem::reposition() {
    const double width = std::max(0.0, w());
    const double height = std::max(0.0, h());
    // Kept from going negative on narrow tiles: a width of 30 with 20 of padding on each side
    // gives 0, not -10.
    const double inner = std::max(0.0, width - spacing.paddingL - spacing.paddingR);
    if (title) {
        title->setPosition(spacing.paddingL, spacing.paddingT);
        title->setWidth(inner);
    }
    if (quantity) {
        // Read after the title's width is set, since wrapping can change its height. A title at 20
        // that is 24 high puts the quantity at 20 + 24 + 20 = 64.
        const double top = title ? title->y() + title->height() + spacing.gap : spacing.paddingT;
        quantity->setPosition(spacing.paddingL, top);
        quantity->setW(inner);
    }
    if (display)
        display->setPosition(std::floor(width / 2) + displayOffsetX, std::floor(height / 2) + displayOffsetY);
    if (priceButton) {
        priceButton->setW(inner);
        // Anchored to the bottom edge: in a tile 200 high, a button 40 high starts at 200 - 20 -
        // 40 = 140.
        priceButton->setPosition(spacing.paddingL, height - spacing.paddingB - priceButton->h());
    } else if (priceText) {
        priceText->setWidth(inner);
        priceText->setPosition(spacing.paddingL, height - spacing.paddingB - priceText->height());
    }
}

} // namespace orvane
