/*
 * Plugs the edition's shop tile into the theme's shared maker table. install registers a maker
 * that decides, at each call, between the edition's tile and the standard one; pricePoint
 * assembles the edition's tile from atlas pictures and theme texts, and VPricePoint later fits
 * them to the item.
 */
#include "pwk/view/shop/ShopViewMakersPWK.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/view/shop/ShopViewMakers.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/IconLabelSettings.h"
#include "orvane/scene/text/Text.h"
#include "pwk/view/shop/VPricePoint.h"
#include "pwk/view/theme/PWKTheme.h"

namespace pwk {

namespace {

// Null when the theme has no controller or no assets; the maker reads that as a reason to fall
// back.
std::shared_ptr<rt::Texture> mainTexture(const PWKTheme& theme, const std::string& name) {
    return theme.cmain && theme.cmain->cassets ? theme.cmain->cassets->getMainTexture(name) : nullptr;
}

} // namespace

void ShopViewMakersPWK::install() {
    match3::Match3Theme::viewMakers().pricePoint =
        [](match3::Match3Theme& theme) -> std::shared_ptr<orvane::VMiniGamePaymentItem> {
        // Tested when a tile is wanted and not at install, so install may run before the atlas is
        // loaded.
        auto* edition = dynamic_cast<PWKTheme*>(&theme);
        if (!edition || !mainTexture(*edition, "bank_background"))
            return match3::ShopViewMakers::pricePoint(theme);
        return pricePoint(*edition);
    };
}

std::shared_ptr<orvane::VMiniGamePaymentItem> ShopViewMakersPWK::pricePoint(PWKTheme& theme) {
    auto tile = std::make_shared<VPricePoint>(theme.game);
    auto background = std::make_shared<orvane::ButtonBackgroundImage>(mainTexture(theme, "bank_background"));
    // Just the 5 × 21 patch at (27, 19) stretches both ways, so the corners keep their shape at
    // any tile size.
    background->setScale9Grid(rt::Rectangle{27, 19, 5, 21});
    tile->addBackground(background);
    // The item's own picture replaces it at set-up.
    if (const auto coins = mainTexture(theme, "bank_coins_4")) {
        auto picture = std::make_shared<orvane::Image>(coins);
        picture->centerPivot();
        tile->addDisplay(picture);
    }
    auto quantity = theme.iconLabelSettings->clone();
    quantity->textSettings->setColor(0x8A3500);
    quantity->iconAlign = "left";
    tile->addQuantity(theme.createIconLabelImage(mainTexture(theme, "bank_icon_coins"), "?", quantity));
    tile->addPriceButton(theme.createButtonSmallMain("?"));
    if (const auto band = mainTexture(theme, "bank_sticker_background_blue")) {
        auto sticker = std::make_shared<orvane::Image>(band);
        // The stretching part is 9 wide and starts at 56, which keeps the band's ends in shape
        // when VPricePoint::reposition widens it.
        sticker->setScale9Grid(rt::Rectangle{56, 0, 9, 75});
        tile->addStickerBackground(sticker);
    }
    // One line on the band, shrunk to fit its width when long.
    auto tag = theme.createText(theme.textSettingsDialogueTitle->cloneSettings());
    tag->setWordWrap(false);
    tile->addStickerLabel(tag);
    return tile;
}

} // namespace pwk
