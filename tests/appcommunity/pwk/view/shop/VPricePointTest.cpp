// The edition's price point on its own: how its price text is written.
#include "pwk/view/shop/VPricePoint.h"

#include <gtest/gtest.h>

namespace {

TEST(VPricePointPrice, TheFirstEuroSignBecomesEurAndTheRestStays) {
    const struct {
        const char* price;
        const char* shown;
    } cases[] = {
        {"1,99 \u20AC", "1,99  EUR"},
        {"\u20AC2,99", " EUR2,99"},
        {"1 \u20AC + 1 \u20AC", "1  EUR + 1 \u20AC"},
        {"$0.99", "$0.99"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pwk::VPricePoint::euros(c.price), c.shown) << c.price;
}

} // namespace
