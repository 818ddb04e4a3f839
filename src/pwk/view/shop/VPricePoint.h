// The edition's price point: the coins' picture by the item's place in the list, the price in
// euros written " EUR", and a blue band for a "value" item or a pink one for a "popular" item
// across the tile's upper part.
#pragma once

#include "orvane/minigames/payments/view/VMiniGamePaymentItem.h"

#include <cstdint>
#include <string>

namespace pwk {

class VPricePoint : public orvane::VMiniGamePaymentItem {
public:
    static constexpr std::uint32_t VALUE_OUTLINE = 0x053057;
    static constexpr std::uint32_t POPULAR_OUTLINE = 0x6A1233;
    static constexpr std::size_t LAST_PICTURE = 4;

    explicit VPricePoint(orvane::MiniGame* game);

    // The first "€" becomes " EUR"; a text without one is left as it is.
    static std::string euros(std::string price);

protected:
    void setupInfo() override;
    void reposition() override;

private:
    void setupPicture();
    void setupSticker();
};

} // namespace pwk
