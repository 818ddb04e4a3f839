/*
 * Fills one row from an item record and lays it out. setData() checks the record, updates the
 * picture and the texts and ends in place(), which setW() and setH() call as well, so new data and
 * a new size both lead to a fresh layout. place() measures the texts, so it has to run after they
 * are set. The icon and the texts are optional parts, tested before use.
 */
#include "orvane/minigames/payments/view/VMiniGamePaymentItemRenderer.h"

#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Image.h"

#include <algorithm>
#include <cmath>

namespace orvane::community {

Value VMiniGamePaymentItemRenderer::recordOf(const PaymentItem& item, int index) {
    return {{"id", item.id},       {"quantity", item.quantity}, {"bonus", item.bonus},
            {"price", item.price}, {"tag", item.tag},           {"index", index}};
}

void VMiniGamePaymentItemRenderer::setData(const Value& value) {
    if (!value.is_object() || !value.contains("id") || !value["id"].is_string())
        return;
    item = value;
    const auto shown = PaymentItem::read(value);
    // -1 tells textureChooser that the record carries no usable index.
    const int index = value.contains("index") && value["index"].is_number_integer() ? value["index"].get<int>() : -1;
    if (textureChooser) {
        const auto texture = textureChooser(shown.get(), index);
        if (texture)
            setIconTexture(texture);
        // Without a texture the icon is hidden, which lets place() start the texts at paddingL
        // again.
        if (icon())
            icon()->setVisible(texture != nullptr);
    }
    if (itemText)
        itemText->setText(std::to_string(shown->quantity) + " " + currencyName);
    if (bonusText) {
        bonusText->setVisible(shown->bonus > 0);
        bonusText->setText(shown->bonus > 0 ? "+" + std::to_string(shown->bonus) + " " + freeText : std::string());
    }
    if (priceText)
        priceText->setText(shown->price);
    place();
}

bool VMiniGamePaymentItemRenderer::bonusShown() const {
    return bonusText && bonusText->visible();
}

void VMiniGamePaymentItemRenderer::setW(double value) {
    VMiniGamePaymentItemRendererPlain::setW(value);
    place();
}

void VMiniGamePaymentItemRenderer::setH(double value) {
    VMiniGamePaymentItemRendererPlain::setH(value);
    place();
}

void VMiniGamePaymentItemRenderer::place() {
    const double width = std::max(0.0, w());
    const double height = std::max(0.0, h());
    double left = paddingL;
    // The texts start after the picture, never over it.
    if (icon() && icon()->visible())
        left = std::max(left, icon()->x() + icon()->width() + paddingL);
    const double itemH = itemText ? itemText->height() : 0;
    const double bonusH = bonusShown() ? bonusText->height() : 0;
    // The lines are centred as one block: height 100, item 30 and bonus 20 give y 25, and the
    // bonus starts at 55 (offsetY 0).
    double y = std::round((height - itemH - bonusH) / 2) + offsetY;
    if (itemText) {
        itemText->setPosition(left, y);
        y += itemH;
    }
    if (bonusText)
        bonusText->setPosition(left, y);
    if (priceText)
        priceText->setPosition(std::round(width - paddingR - priceText->width()),
                               std::round((height - priceText->height()) / 2) + offsetY);
}

} // namespace orvane::community
