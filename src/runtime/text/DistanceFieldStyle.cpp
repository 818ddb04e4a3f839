/*
 * Keeps the settings of a distance-field edge and its single effect, and turns them into the
 * renderer's inputs. The three factories build a plain style and pass their arguments through
 * setEffect, which sets the effect's fields together. The stored values stay in field units and
 * points; params converts them for one texture and scale.
 */
#include "runtime/text/DistanceFieldStyle.h"

#include <algorithm>

namespace rt {

DistanceFieldStyle::DistanceFieldStyle(double softness, double threshold)
    : softness_(softness), threshold_(threshold) {}

DistanceFieldStyle DistanceFieldStyle::outline(double width, std::uint32_t color, double alpha, double softness,
                                               double threshold) {
    DistanceFieldStyle s(softness, threshold);
    s.setEffect(Mode::outline, width, color, alpha);
    return s;
}

DistanceFieldStyle DistanceFieldStyle::dropShadow(double blur, double offsetX, double offsetY, std::uint32_t color,
                                                  double alpha, double softness, double threshold) {
    DistanceFieldStyle s(softness, threshold);
    s.setEffect(Mode::dropShadow, blur, color, alpha, offsetX, offsetY);
    return s;
}

DistanceFieldStyle DistanceFieldStyle::glow(double blur, std::uint32_t color, double alpha, double softness,
                                            double threshold) {
    DistanceFieldStyle s(softness, threshold);
    s.setEffect(Mode::glow, blur, color, alpha);
    return s;
}

// Fields the mode does not use go back to their defaults, so nothing of an earlier effect survives
// and two styles that draw alike also compare equal. Softness and threshold belong to the glyph
// itself and stay.
void DistanceFieldStyle::setEffect(Mode mode, double outerWidth, std::uint32_t color, double alpha, double offsetX,
                                   double offsetY) {
    mode_ = mode;
    const bool none = mode == Mode::basic;
    outerWidth_ = none ? 0 : outerWidth;
    outerColor_ = none ? 0 : color & 0xFFFFFF;
    outerAlpha_ = none ? 1 : alpha;
    offsetX_ = mode == Mode::dropShadow ? offsetX : 0;
    offsetY_ = mode == Mode::dropShadow ? offsetY : 0;
}

DistanceFieldRenderer::Params DistanceFieldStyle::params(double pointsPerTexel, double texturePointsWide,
                                                         double texturePointsHigh) const {
    DistanceFieldRenderer::Params p;
    p.mode = mode_;
    p.threshold = static_cast<float>(threshold_);
    p.softness = static_cast<float>(softness_);
    p.pointsPerTexel = static_cast<float>(pointsPerTexel);
    p.outerColor = outerColor_;
    // Clamped only here; the style keeps and returns the alpha as it was set.
    p.outerAlpha = static_cast<float>(std::clamp(outerAlpha_, 0.0, 1.0));
    switch (mode_) {
    case Mode::basic:
        p.outerThreshold = p.threshold;
        break;
    // With the defaults the outline's edge lies at 0.5 − 0.25 = 0.25.
    case Mode::outline:
        // A hard edge of its own, as sharp as the glyph's.
        p.outerThreshold = static_cast<float>(threshold_ - outerWidth_);
        break;
    case Mode::dropShadow:
    // The blend is centred half a blur outside the edge: threshold 0.5 and blur 0.2 give 0.4 ±
    // 0.1, fading from 0.5 to 0.3.
    case Mode::glow:
        // The blur fades from the glyph's edge out to threshold − blur.
        p.outerThreshold = static_cast<float>(threshold_ - outerWidth_ / 2);
        p.outerSoftness = static_cast<float>(outerWidth_ / 2);
        break;
    }
    if (mode_ == Mode::dropShadow) {
        // Points become texture coordinates: an offset of 2 over a texture 256 points wide is 2 /
        // 256 = 0.0078125. A size of zero or less skips the division and leaves the renderer's
        // default offset.
        if (texturePointsWide > 0)
            p.shadowOffsetU = static_cast<float>(offsetX_ / texturePointsWide);
        if (texturePointsHigh > 0)
            p.shadowOffsetV = static_cast<float>(offsetY_ / texturePointsHigh);
    }
    return p;
}

} // namespace rt
