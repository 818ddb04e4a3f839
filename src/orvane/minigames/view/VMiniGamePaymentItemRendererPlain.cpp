/*
 * Keeps each text in its member and adds it to the row, so a later call draws above an earlier
 * one. Nothing here places the texts or fills them.
 */
#include "orvane/minigames/view/VMiniGamePaymentItemRendererPlain.h"

#include "orvane/scene/text/Text.h"

namespace orvane {

void VMiniGamePaymentItemRendererPlain::addItemText(const std::shared_ptr<Text>& text) {
    itemText = text;
    addChild(itemText);
}

void VMiniGamePaymentItemRendererPlain::addBonusText(const std::shared_ptr<Text>& text) {
    bonusText = text;
    addChild(bonusText);
}

void VMiniGamePaymentItemRendererPlain::addPriceText(const std::shared_ptr<Text>& text) {
    priceText = text;
    addChild(priceText);
}

} // namespace orvane
