// The shop's maker of the match-3 theme's price point: the shell's tile on a quad button
// background, with an icon label for the coins and a main button for the price.
#pragma once

#include <memory>

namespace orvane {
class VMiniGamePaymentItem;
}

namespace match3 {

class Match3Theme;

struct ShopViewMakers {
    // Fills the theme's price-point maker unless a library has already.
    static void install();
    static std::shared_ptr<orvane::VMiniGamePaymentItem> pricePoint(Match3Theme& theme);
};

} // namespace match3
