// How a text field draws a distance-field font: the edge's threshold and softness, and one
// optional outline, drop shadow or glow. A plain value: copying a style clones it.
#pragma once

#include "runtime/display/DistanceFieldRenderer.h"

#include <cstdint>

namespace rt {

class DistanceFieldStyle {
public:
    using Mode = DistanceFieldRenderer::Params::Mode;

    // The plain glyph, without effect. softness: the width of the edge's blend; threshold: the
    // field value taken as the edge.
    explicit DistanceFieldStyle(double softness = 0.125, double threshold = 0.5);

    // width: how far out the outline reaches, in field units (the threshold minus the width is
    // the outline's edge).
    static DistanceFieldStyle outline(double width = 0.25, std::uint32_t color = 0x000000, double alpha = 1,
                                      double softness = 0.125, double threshold = 0.5);
    // blur in field units; the offset in the text field's points.
    static DistanceFieldStyle dropShadow(double blur = 0.2, double offsetX = 2, double offsetY = 2,
                                         std::uint32_t color = 0x000000, double alpha = 0.5, double softness = 0.125,
                                         double threshold = 0.5);
    static DistanceFieldStyle glow(double blur = 0.2, std::uint32_t color = 0xFFFF00, double alpha = 0.5,
                                   double softness = 0.125, double threshold = 0.5);

    Mode mode() const { return mode_; }
    double softness() const { return softness_; }
    double threshold() const { return threshold_; }
    std::uint32_t outerColor() const { return outerColor_; }
    double outerAlpha() const { return outerAlpha_; }
    // The outline's width, or the shadow's or glow's blur.
    double outerWidth() const { return outerWidth_; }
    double shadowOffsetX() const { return offsetX_; }
    double shadowOffsetY() const { return offsetY_; }

    void setSoftness(double v) { softness_ = v; }
    void setThreshold(double v) { threshold_ = v; }
    void setOuterColor(std::uint32_t rgb) { outerColor_ = rgb & 0xFFFFFF; }
    void setOuterAlpha(double v) { outerAlpha_ = v; }
    // The effect as a whole; basic drops it.
    void setEffect(Mode mode, double outerWidth = 0, std::uint32_t color = 0, double alpha = 1, double offsetX = 0,
                   double offsetY = 0);

    // The renderer's inputs, for glyphs whose field texels cover pointsPerTexel projection points
    // and whose texture's coordinates run over texturePointsWide × texturePointsHigh of the text
    // field's points.
    DistanceFieldRenderer::Params params(double pointsPerTexel, double texturePointsWide,
                                         double texturePointsHigh) const;

    bool operator==(const DistanceFieldStyle&) const = default;

private:
    Mode mode_ = Mode::basic;
    double softness_;
    double threshold_;
    std::uint32_t outerColor_ = 0;
    double outerAlpha_ = 1;
    double outerWidth_ = 0;
    double offsetX_ = 0;
    double offsetY_ = 0;
};

} // namespace rt
