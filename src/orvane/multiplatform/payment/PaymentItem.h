// One purchasable store item: the catalogue's id, quantities and price text, the store's price once
// it has answered, and what the shop shows (tag, image, a timed offer's countdown, a pack's window).
// Read from JSON by field name.
#pragma once

#include "orvane/meta/MetaClass.h"
#include "orvane/utils/TimeListener.h"
#include "orvane/utils/Value.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace orvane {

class PaymentItem {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    bool loadedByStore = false;
    std::string id;
    std::string price;
    std::uint32_t quantity = 0;
    std::uint32_t bonus = 0;
    std::uint32_t bonusHH = 0;
    std::int32_t uses = -1;
    bool special = false;
    std::string tag;
    double discount = NaN;
    std::string image;
    std::string placement;
    bool hidden = false;
    std::shared_ptr<TimeListener> timeListener;
    double startDate = NaN;
    double endDate = NaN;
    std::string packName;
    Value packData;
    double priceInCurrency = NaN;
    std::string priceCurrencyCode;
    double trackingPrice = NaN;
    std::string trackingIsoCurrencyCode;

    // Milliseconds left of a timed offer (negative once past), NaN without a countdown. Writing a
    // number creates the countdown when there is none; writing NaN does nothing.
    double time() const;
    void setTime(double ms);
    bool isTimed() const { return timeListener && !std::isnan(time()); }
    bool isExpired() const { return isTimed() && time() <= 0; }
    bool unique() const { return uses == 1; }
    void setUnique(bool unique) { uses = unique ? 1 : -1; }

    std::shared_ptr<PaymentItem> clone() const;

    // The first number in the price text, whatever its separators ("1.234,56 €" gives 1234.56).
    double getPriceValue() const;
    // The price text with its first number replaced by value at hundredths.
    std::string getPriceWithValue(double value) const;

    // Reads a new item from a JSON object.
    static std::shared_ptr<PaymentItem> read(const Value& json);
    static const MetaClass& metaClass();
};

} // namespace orvane
