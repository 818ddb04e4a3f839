/*
 * Builds, chains and applies 4 x 5 colour matrices stored row by row, where m[row * 5 + 4] is a
 * row's offset.
 */
#include "runtime/display/ColorMatrix.h"

#include <algorithm>

namespace rt {

ColorMatrix ColorMatrix::tint(std::uint32_t rgb) {
    ColorMatrix c;
    c.m.fill(0);
    c.m[4] = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    c.m[9] = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    c.m[14] = static_cast<float>(rgb & 0xFF) / 255.0f;
    c.m[18] = 1;
    return c;
}

ColorMatrix ColorMatrix::after(const ColorMatrix& inner) const {
    ColorMatrix out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            // The inner offset passes through this filter's weights: weight 0.5 and offset 0.1
            // over an inner offset 0.2 give 0.2. Nothing is clamped between the two, unlike
            // calling apply twice.
            float sum = col == 4 ? m[row * 5 + 4] : 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[row * 5 + k] * inner.m[k * 5 + col];
            out.m[row * 5 + col] = sum;
        }
    }
    return out;
}

std::array<float, 4> ColorMatrix::apply(const std::array<float, 4>& rgba) const {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row) {
        float sum = m[row * 5 + 4];
        for (int k = 0; k < 4; ++k)
            sum += m[row * 5 + k] * rgba[k];
        out[row] = std::clamp(sum, 0.0f, 1.0f);
    }
    return out;
}

} // namespace rt
