// A box of width × height showing one text in one format: in a bitmap font registered with the
// current scene (drawn as a distance field when the field has a distance-field style) or in a
// system font. It can shrink its font until the text fits, grow to the text, and report the
// text's bounds. Layout is lazy: changes mark it, and drawing, a bounds query or updateLayout()
// redo it once; drawing an unchanged field reuses its glyph quads, and neighbouring fields of one
// font and style share a draw call.
#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MeshVertex.h"
#include "runtime/text/DistanceFieldStyle.h"
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class BitmapFont;
class TextFont;

class TextField : public DisplayObjectContainer {
public:
    TextField(double width, double height, std::string text = {}, TextFormat format = TextFormat());

    // The text as given; past TextLayout::kMaxChars code points it is shown cut, with an ellipsis.
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);

    // Shrinking applies only to a box that does not grow (auto-size "none").
    bool autoScale() const { return box_.autoScale; }
    void setAutoScale(bool v);
    // "none", "horizontal", "vertical" or "bothDirections"; throws std::logic_error for others.
    std::string_view autoSize() const { return TextLayout::autoSizeName(box_.autoSize); }
    void setAutoSize(std::string_view mode);
    bool wordWrap() const { return box_.wordWrap; }
    void setWordWrap(bool v);
    // The widget layer's mark of a short text. Drawing does not depend on it: the painter moves
    // every vertex on the CPU, so a field drawn alone would save nothing and cost a draw call;
    // glyphs of every field join the batch of their font page and style, as images do.
    bool batchable() const { return batchable_; }
    void setBatchable(bool v) { batchable_ = v; }
    // For distance-field fonts; none draws the glyphs plainly. A system font ignores it.
    const std::optional<DistanceFieldStyle>& style() const { return style_; }
    void setStyle(std::optional<DistanceFieldStyle> style) { style_ = std::move(style); }

    // The box in the field's own coordinates, after growing to the text.
    double boxWidth() const;
    double boxHeight() const;
    // Size the box (a parent's points, so a scaled field keeps its scale), never the scale.
    void setWidth(double value) override;
    void setHeight(double value) override;

    // The laid-out text's bounds in the field's coordinates, or in targetSpace's.
    Rectangle textBounds() const;
    Rectangle getTextBounds(const DisplayObject* targetSpace) const;
    // The size the text is drawn at, after shrinking.
    double fontSize() const;
    int numLines() const;
    const TextLayout& layout() const;
    // The font the field draws with now.
    std::shared_ptr<TextFont> font() const;

    bool requiresLayout() const { return layoutDirty_; }
    // Marks the layout as stale (fonts it depends on changed without the field knowing).
    void setRequiresLayout() { layoutDirty_ = shapeDirty_ = true; }
    // Lays the text out now when anything changed since the last layout.
    void updateLayout() { ensureLayout(); }
    // Layouts done so far.
    std::uint64_t layoutCount() const { return layoutCount_; }

    // Whether the field's font has every character of the text (line breaks and tabs aside).
    bool hasAllCharacters(std::string_view text) const;

    DisplayObject* hitTest(const Point& local) override;
    // Inside the box, or on a child.
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) override;
    void dispose() override;

protected:
    Rectangle contentBounds(const Matrix& toTarget) const override;

private:
    struct Segment {
        std::uint32_t slot;
        std::uint32_t firstVertex;
        std::uint32_t numVertices;
    };
    struct QuadItem {
        std::uint32_t slot;
        float x, y, width, height, u0, v0, u1, v1;
    };

    void ensureFont() const;
    void ensureLayout() const;
    void buildQuads(double pixelsPerPoint);
    void drawGlyphs(Painter& painter);
    void changed() { layoutDirty_ = true; }

    std::string text_;
    mutable std::string shown_; // the cut text, when text_ is too long to show whole
    TextFormat format_;
    mutable TextLayout::Box box_;
    bool batchable_ = false;
    std::optional<DistanceFieldStyle> style_;

    mutable std::shared_ptr<TextFont> font_;
    mutable const BitmapFont* boundBitmap_ = nullptr;
    mutable std::shared_ptr<const ShapeCache::Shaped> shaped_;
    mutable TextLayout layout_;
    mutable bool layoutDirty_ = true;
    mutable bool shapeDirty_ = true;
    mutable bool quadsDirty_ = true;
    mutable std::uint64_t layoutCount_ = 0;

    std::vector<QuadItem> quads_;
    std::vector<MeshVertex> vertices_;
    std::vector<Segment> segments_;
    std::uint64_t quadGeneration_ = 0;
    double quadPixelsPerPoint_ = 0;
};

} // namespace rt
