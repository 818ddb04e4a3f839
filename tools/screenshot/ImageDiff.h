// Compares a captured picture with its golden one within a tolerance: a channel may differ by a
// few steps, and a small share of pixels may differ by more. The diff image marks those in red
// over a dimmed copy of the golden.
#pragma once

#include "runtime/display/BitmapData.h"

#include <cstddef>
#include <string>

namespace screenshot {

class ImageDiff {
public:
    struct Tolerance {
        int channel = 8;         // per-channel difference that still counts as equal
        double fraction = 0.002; // share of pixels that may differ beyond it
    };
    struct Result {
        bool sameSize = false;
        std::size_t differing = 0;
        std::size_t total = 0;
        int maxDelta = 0;
        bool matches = false;
        rt::BitmapData diff;
        std::string summary() const;
    };

    ImageDiff() = delete;

    static Result compare(const rt::BitmapData& actual, const rt::BitmapData& golden, const Tolerance& tolerance);
    static Result compare(const rt::BitmapData& actual, const rt::BitmapData& golden) {
        return compare(actual, golden, Tolerance{});
    }
};

} // namespace screenshot
