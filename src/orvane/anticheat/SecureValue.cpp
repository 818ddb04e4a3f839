/*
 * Keeps one value in an immutable shared allocation and reads it back as a number or a 32-bit
 * whole number. A write replaces the allocation instead of editing it, so copies made earlier keep
 * the old value. The whole-number reads go through wholeIn, which refuses rather than rounds,
 * wraps or clamps; a refusal reads as 0, the same as a stored 0.
 */
#include "orvane/anticheat/SecureValue.h"

#include <cmath>
#include <limits>

namespace orvane {

namespace {

// The stored value as a whole number within [lo, hi], if it is one.
template <class Int> bool wholeIn(const Value& v, Int& out) {
    constexpr auto lo = std::numeric_limits<Int>::min();
    constexpr auto hi = std::numeric_limits<Int>::max();
    // Tested before the signed case because is_number_integer is also true for unsigned values,
    // and one above the signed 64-bit maximum would turn negative there.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi))
            return false;
        out = static_cast<Int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(lo) || i > static_cast<std::int64_t>(hi))
            return false;
        out = static_cast<Int>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 passes and 3.5 does not. The range test has to precede the cast, since casting an
        // out-of-range double is undefined behaviour.
        if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
            return false;
        out = static_cast<Int>(d);
        return true;
    }
    return false;
}

} // namespace

SecureValue::SecureValue() : value_(std::make_shared<const Value>()) {}

SecureValue::SecureValue(Value value) : value_(std::make_shared<const Value>(std::move(value))) {}

// A reference got from value() before this call stays valid only while some copy still shares the
// old allocation.
void SecureValue::setValue(Value value) {
    value_ = std::make_shared<const Value>(std::move(value));
}

double SecureValue::number() const {
    return value_->is_number() ? value_->get<double>() : 0.0;
}

std::int32_t SecureValue::integer() const {
    std::int32_t out = 0;
    return wholeIn(*value_, out) ? out : 0;
}

std::uint32_t SecureValue::uinteger() const {
    std::uint32_t out = 0;
    return wholeIn(*value_, out) ? out : 0;
}

} // namespace orvane
