// What a renderer offers to draw glyphs of a distance-field texture: the texture's alpha holds,
// per texel, the distance to the glyph's edge (1 deep inside, 0 far outside, `threshold` on the
// edge), and the inputs below turn it into coverage, with at most one outline, shadow or glow.
#pragma once

#include <cstdint>

namespace rt {

class DistanceFieldRenderer {
public:
    struct Params {
        enum class Mode : std::uint8_t { basic, outline, dropShadow, glow };
        Mode mode = Mode::basic;
        // Field value on the glyph's edge.
        float threshold = 0.5f;
        // Half the width of the edge's blend, in field units, where one field texel covers one
        // screen pixel. With s = softness ÷ (screen pixels per projection point × pointsPerTexel),
        // glyph coverage = smoothstep(threshold − s, threshold + s, field).
        float softness = 0.125f;
        // Projection-space points covered by one field texel where these glyphs are drawn.
        float pointsPerTexel = 1;
        // The outline, shadow or glow: 0xRRGGBB (straight) and its opacity.
        std::uint32_t outerColor = 0;
        float outerAlpha = 1;
        // Outer coverage = smoothstep(outerThreshold − so, outerThreshold + so, outer field) with
        // so = max(outerSoftness, s); the outer field is the field itself, read shadowOffsetU/V
        // back for the drop shadow. The pixel is the glyph colour over the outer colour:
        // glyph × coverage + outer × outerAlpha × outer coverage × (1 − coverage).
        float outerThreshold = 0.5f;
        float outerSoftness = 0;
        // Drop shadow only: where the shadow is read, in texture coordinates of the batch's
        // texture (the shadow of the texel at uv is drawn at uv + offset).
        float shadowOffsetU = 0;
        float shadowOffsetV = 0;

        bool operator==(const Params&) const = default;
    };

    virtual ~DistanceFieldRenderer() = default;

    // Batches drawn from now on are distance-field glyphs drawn with these inputs (copied); null
    // goes back to plain drawing, and so does every beginFrame. The caller flushes its pending
    // batch before each change.
    virtual void setDistanceField(const Params* params) = 0;
};

} // namespace rt
