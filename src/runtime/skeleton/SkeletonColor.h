// A straight-alpha colour with channels 0 to 1, as the skeleton tints slots with it.
#pragma once
#include <cstdint>

namespace rt {

struct SkeletonColor {
    double r = 1, g = 1, b = 1, a = 1;

    std::uint32_t rgb() const {
        auto byte = [](double v) { return static_cast<std::uint32_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255 + 0.5); };
        return byte(r) << 16 | byte(g) << 8 | byte(b);
    }
    bool operator==(const SkeletonColor&) const = default;
};

} // namespace rt
