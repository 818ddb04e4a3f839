// The edition's price point in the theme's maker table: for the edition's theme a VPricePoint cut
// from the main atlas, for any other the match-3 theme's tile.
#pragma once

#include <memory>

namespace orvane {
class VMiniGamePaymentItem;
}
namespace match3 {
class Match3Theme;
}

namespace pwk {

class PWKTheme;

struct ShopViewMakersPWK {
    static void install();
    static std::shared_ptr<orvane::VMiniGamePaymentItem> pricePoint(PWKTheme& theme);
};

} // namespace pwk
