#include "orvane/multiplatform/payment/PaymentItem.h"

#include "orvane/meta/MetaBuilder.h"
#include "orvane/utils/JSONUtils.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace orvane {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isGroupChar(char c) {
    return c == '.' || c == ',' || c == '\'' || c == ' ';
}

// The first run: an optional "-", then digits that may be followed by one of . , ' or a space when a
// digit comes next, then an optional "-". Start and length, or nothing without a digit.
std::optional<std::pair<std::size_t, std::size_t>> firstNumberRun(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            continue;
        std::size_t start = i > 0 && text[i - 1] == '-' ? i - 1 : i;
        std::size_t end = i;
        while (end < text.size()) {
            if (isDigit(text[end])) {
                ++end;
            } else if (isGroupChar(text[end]) && end + 1 < text.size() && isDigit(text[end + 1]) &&
                       isDigit(text[end - 1])) {
                end += 2;
            } else {
                break;
            }
        }
        if (end < text.size() && text[end] == '-')
            ++end;
        return std::make_pair(start, end - start);
    }
    return std::nullopt;
}

} // namespace

double PaymentItem::time() const {
    return timeListener ? timeListener->milliseconds() : NaN;
}

void PaymentItem::setTime(double ms) {
    if (std::isnan(ms))
        return;
    if (!timeListener)
        timeListener = std::make_shared<TimeListener>();
    timeListener->setMilliseconds(ms);
}

std::shared_ptr<PaymentItem> PaymentItem::clone() const {
    auto copy = std::make_shared<PaymentItem>();
    *copy = *this;
    copy->timeListener.reset();
    if (timeListener)
        copy->setTime(time());
    return copy;
}

double PaymentItem::getPriceValue() const {
    const auto run = firstNumberRun(price);
    if (!run)
        return NaN;
    const std::string found = price.substr(run->first, run->second);
    const bool negative = found.find('-') != std::string::npos;
    std::string digits;
    for (char c : found) {
        if (c != '-' && c != '\'' && c != ' ')
            digits += c;
    }
    // Only the last separator stays: it is the decimal one.
    std::string kept;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c == '.' || c == ',') {
            const bool later = digits.find_first_of(".,", i + 1) != std::string::npos;
            if (later)
                continue;
            kept += '.';
        } else {
            kept += c;
        }
    }
    const double value = std::strtod(kept.c_str(), nullptr);
    return negative ? -value : value;
}

std::string PaymentItem::getPriceWithValue(double value) const {
    const auto run = firstNumberRun(price);
    if (!run)
        return price;
    const double rounded = std::floor(value * 100 + 0.5) / 100;
    // The user's locale decides the decimal separator.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    std::string formatted = text;
    if (const std::lconv* conv = std::localeconv(); conv && conv->decimal_point && *conv->decimal_point != '.') {
        const std::size_t dot = formatted.find('.');
        if (dot != std::string::npos)
            formatted.replace(dot, 1, conv->decimal_point);
    }
    std::string out = price;
    out.replace(run->first, run->second, formatted);
    return out;
}

std::shared_ptr<PaymentItem> PaymentItem::read(const Value& json) {
    auto item = std::make_shared<PaymentItem>();
    if (json.is_object())
        JSONUtils::fromJSON(*item, json);
    return item;
}

const MetaClass& PaymentItem::metaClass() {
    static const MetaClass& cls = MetaBuilder<PaymentItem>("orvane.multiplatform.payment.PaymentItem")
                                      .field("loadedByStore", &PaymentItem::loadedByStore)
                                      .field("id", &PaymentItem::id)
                                      .field("price", &PaymentItem::price)
                                      .field("quantity", &PaymentItem::quantity)
                                      .field("bonus", &PaymentItem::bonus)
                                      .field("bonusHH", &PaymentItem::bonusHH)
                                      .field("uses", &PaymentItem::uses)
                                      .field("special", &PaymentItem::special)
                                      .field("tag", &PaymentItem::tag)
                                      .field("discount", &PaymentItem::discount)
                                      .field("image", &PaymentItem::image)
                                      .field("placement", &PaymentItem::placement)
                                      .field("hidden", &PaymentItem::hidden)
                                      .field("startDate", &PaymentItem::startDate)
                                      .field("endDate", &PaymentItem::endDate)
                                      .field("packName", &PaymentItem::packName)
                                      .field("packData", &PaymentItem::packData)
                                      .field("priceInCurrency", &PaymentItem::priceInCurrency)
                                      .field("priceCurrencyCode", &PaymentItem::priceCurrencyCode)
                                      .field("trackingPrice", &PaymentItem::trackingPrice)
                                      .field("trackingIsoCurrencyCode", &PaymentItem::trackingIsoCurrencyCode)
                                      .accessor("time", &PaymentItem::time, &PaymentItem::setTime)
                                      .accessor("unique", &PaymentItem::unique, &PaymentItem::setUnique)
                                      .build();
    return cls;
}

} // namespace orvane
