/*
 * Fits a shop tile to its payment item. setupInfo rewrites the price, runs the base set-up, then
 * picks the coins' picture and the sticker's colours; reposition lays the sticker across the tile
 * after the base layout. A missing texture leaves the current picture in place.
 */
#include "pwk/view/shop/VPricePoint.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"

#include <algorithm>

namespace pwk {

namespace {

// A game that is not a match3::CMain yields null, just as missing assets do.
std::shared_ptr<rt::Texture> mainTexture(orvane::MiniGame* game, const std::string& name) {
    auto* cmain = dynamic_cast<match3::CMain*>(game);
    return cmain && cmain->cassets ? cmain->cassets->getMainTexture(name) : nullptr;
}

} // namespace

VPricePoint::VPricePoint(orvane::MiniGame* game) : VMiniGamePaymentItem(game) {
    spacing.paddingT = spacing.paddingB = spacing.paddingL = spacing.paddingR = 30;
    // Replaces the 30 the line above gave the bottom edge.
    spacing.paddingB = 50;
    displayOffsetY = -20;
}

std::string VPricePoint::euros(std::string price) {
    const std::string sign = "\u20AC";
    // The whole sign is replaced, however many bytes it takes: "4.99€" becomes "4.99 EUR".
    if (const auto at = price.find(sign); at != std::string::npos)
        price.replace(at, sign.size(), " EUR");
    return price;
}

void VPricePoint::setupInfo() {
    // Written into the item itself, ahead of the base set-up, which then finds the new text. A
    // second pass finds no sign and changes nothing.
    if (paymentItem)
        paymentItem->price = euros(paymentItem->price);
    VMiniGamePaymentItem::setupInfo();
    setupPicture();
    setupSticker();
}

void VPricePoint::setupPicture() {
    auto picture = std::dynamic_pointer_cast<rt::Image>(display);
    if (!picture || !paymentItem)
        return;
    const auto at = std::find(payments.begin(), payments.end(), paymentItem);
    // Places 0 to 4 have their own picture; the seventh item, at place 6, takes picture 4, and an
    // item not in the list takes picture 0.
    const auto position =
        std::min<std::size_t>(at == payments.end() ? 0 : static_cast<std::size_t>(at - payments.begin()), LAST_PICTURE);
    const auto texture = mainTexture(game, "bank_coins_" + std::to_string(position));
    if (!texture)
        return;
    picture->setTexture(texture);
    picture->readjustSize();
    if (auto image = std::dynamic_pointer_cast<orvane::Image>(picture))
        image->centerPivot();
}

void VPricePoint::setupSticker() {
    if (!stickerBackground || !paymentItem)
        return;
    std::string texture;
    std::uint32_t outline = 0;
    if (paymentItem->tag == "value") {
        texture = "bank_sticker_background_blue";
        outline = VALUE_OUTLINE;
    } else if (paymentItem->tag == "popular") {
        texture = "bank_sticker_background_pink";
        outline = POPULAR_OUTLINE;
    } else {
        // Other tags leave the band and the label as they are.
        return;
    }
    if (auto band = std::dynamic_pointer_cast<rt::Image>(stickerBackground))
        if (const auto made = mainTexture(game, texture))
            band->setTexture(made);
    if (stickerLabel && stickerLabel->settings()) {
        // The outline goes on a copy, so other texts using the same settings keep theirs.
        auto style = stickerLabel->settings()->cloneSettings();
        style->style = orvane::TextSettings::outline(0.4, outline);
        stickerLabel->setSettings(style);
    }
}

void VPricePoint::reposition() {
    VMiniGamePaymentItem::reposition();
    const double width = std::max(0.0, w());
    if (stickerBackground) {
        // On a tile 300 wide the band runs from -20 to 320, 20 past each side, and the label from
        // 30 to 270.
        stickerBackground->setPosition(-20, 100);
        orvane::Container::setWidth(*stickerBackground, width + 40);
    }
    if (stickerLabel) {
        stickerLabel->setPosition(30, 97);
        stickerLabel->setWidth(std::max(0.0, width - 60));
    }
}

} // namespace pwk
