// A count read back from a saved record: only a finite number counts, rounded down and kept within
// [0, SAVED_COUNT_MAX]; anything else reads 0, so a broken save can neither wrap nor overflow a count.
#pragma once

#include "orvane/utils/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace match3 {

inline constexpr std::uint32_t SAVED_COUNT_MAX = 999999;

inline std::uint32_t savedCount(const orvane::Value& value) {
    if (value.is_number_unsigned())
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), SAVED_COUNT_MAX));
    if (value.is_number_integer()) {
        const std::int64_t n = value.get<std::int64_t>();
        return n <= 0 ? 0 : static_cast<std::uint32_t>(std::min<std::int64_t>(n, SAVED_COUNT_MAX));
    }
    if (!value.is_number_float())
        return 0;
    const double n = std::floor(value.get<double>());
    if (!std::isfinite(n) || n <= 0)
        return 0;
    return n >= SAVED_COUNT_MAX ? SAVED_COUNT_MAX : static_cast<std::uint32_t>(n);
}

} // namespace match3
