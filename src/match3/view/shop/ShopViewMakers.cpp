/*
 * Registers pricePoint() in the match-3 theme's table of makers, through which the theme can have
 * shop tiles built without depending on this code.
 */
#include "match3/view/shop/ShopViewMakers.h"

#include "match3/view/theme/Match3Theme.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentItem.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"

namespace match3 {

void ShopViewMakers::install() {
    Match3ViewMakers& makers = Match3Theme::viewMakers();
    if (!makers.pricePoint)
        makers.pricePoint = &pricePoint;
}

std::shared_ptr<orvane::VMiniGamePaymentItem> ShopViewMakers::pricePoint(Match3Theme& theme) {
    auto tile = std::make_shared<orvane::VMiniGamePaymentItem>(theme.game);
    tile->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>());
    // Quantity and price both start as "?"; VShop::setup() hands the tile its store item
    // afterwards.
    tile->addQuantity(theme.createIconLabel(nullptr, "?"));
    tile->addPriceButton(theme.createButtonMain("?"));
    return tile;
}

} // namespace match3
