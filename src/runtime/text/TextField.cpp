/*
 * Lays out a text in a box and draws its glyphs as batched quads, with any children on top.
 * Setters only mark work as due; readers and render call ensureLayout, which resolves the font,
 * shapes the text if needed, lays it out and stores the resulting size in the box. render then
 * rebuilds quads when the layout, the font's generation or, for system fonts, the pixel density
 * has changed. Shaping, layout and quads are kept apart so that a change repeats no more stages
 * than it must.
 */
#include "runtime/text/TextField.h"

#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DistanceFieldRenderer.h"
#include "runtime/display/Painter.h"
#include "runtime/display/Scene.h"
#include "runtime/text/BitmapTextFont.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/TextFont.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
constexpr std::uint32_t kMaxQuadsPerBatch = 65536 / 4; // 16-bit indices

// Two triangles per quad of vertices top-left, top-right, bottom-left, bottom-right.
const std::vector<std::uint16_t>& quadIndices() {
    static const std::vector<std::uint16_t> indices = [] {
        std::vector<std::uint16_t> v;
        v.reserve(std::size_t(kMaxQuadsPerBatch) * 6);
        for (std::uint32_t q = 0; q < kMaxQuadsPerBatch; ++q) {
            // The last quad starts at 65532 and ends at 65535, the highest 16-bit index. Quad 1
            // yields 4, 5, 6, 5, 7, 6.
            const auto b = static_cast<std::uint16_t>(q * 4);
            for (std::uint16_t i : {b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 1),
                                    std::uint16_t(b + 3), std::uint16_t(b + 2)})
                v.push_back(i);
        }
        return v;
    }();
    return indices;
}

// Falls back to 1 without a scene or when the factor is zero, negative or not finite, since
// callers divide by it.
double pixelsPerPoint() {
    const Scene* scene = Scene::current();
    const double f = scene ? scene->contentScaleFactor() : 1;
    return f > 0 && std::isfinite(f) ? f : 1;
}
} // namespace

TextField::TextField(double width, double height, std::string text, TextFormat format)
    : text_(std::move(text)), format_(std::move(format)) {
    box_.width = width;
    box_.height = height;
}

void TextField::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    layoutDirty_ = shapeDirty_ = true;
}

void TextField::setFormat(const TextFormat& format) {
    if (format == format_)
        return;
    // Size, colour and alignment of a text do not enter the shape cache's key, so a change to such
    // properties keeps the shaped glyphs.
    if (format.font() != format_.font() || format.bold() != format_.bold() || format.kerning() != format_.kerning())
        shapeDirty_ = true;
    format_ = format;
    changed();
}

void TextField::setAutoScale(bool v) {
    if (v == box_.autoScale)
        return;
    box_.autoScale = v;
    changed();
}

void TextField::setAutoSize(std::string_view mode) {
    const TextLayout::AutoSize m = TextLayout::parseAutoSize(mode);
    if (m == box_.autoSize)
        return;
    box_.autoSize = m;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (v == box_.wordWrap)
        return;
    box_.wordWrap = v;
    changed();
}

// The layout must come first because it may write a new size into box_.
double TextField::boxWidth() const {
    ensureLayout();
    return box_.width;
}

double TextField::boxHeight() const {
    ensureLayout();
    return box_.height;
}

// The value is in the parent's units, so the scale is divided out: 200 on a field scaled by 2
// makes a box 100 wide. The box changes and the scale stays, so glyphs are not stretched. At scale
// 0 the value is taken as it is.
void TextField::setWidth(double value) {
    const double s = std::abs(scaleX());
    const double w = s > 0 ? value / s : value;
    if (w == box_.width)
        return;
    box_.width = w;
    changed();
}

void TextField::setHeight(double value) {
    const double s = std::abs(scaleY());
    const double h = s > 0 ? value / s : value;
    if (h == box_.height)
        return;
    box_.height = h;
    changed();
}

Rectangle TextField::textBounds() const {
    ensureLayout();
    return layout_.textBounds();
}

Rectangle TextField::getTextBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transform(textBounds());
}

double TextField::fontSize() const {
    ensureLayout();
    return layout_.fontSize();
}

int TextField::numLines() const {
    ensureLayout();
    return static_cast<int>(layout_.lines().size());
}

const TextLayout& TextField::layout() const {
    ensureLayout();
    return layout_;
}

std::shared_ptr<TextFont> TextField::font() const {
    ensureFont();
    return font_;
}

bool TextField::hasAllCharacters(std::string_view text) const {
    ensureFont();
    return font_->hasAllCharacters(text);
}

void TextField::ensureFont() const {
    // A bitmap font registered, replaced or dropped under the name since the last layout
    // changes the font; this check is all that an unchanged field does per frame.
    const Scene* scene = Scene::current();
    std::shared_ptr<BitmapFont> bitmap = scene ? scene->getBitmapFont(format_.font()) : nullptr;
    // boundBitmap_ is null while a system font is in use, so a bitmap font appearing under the
    // name also fails this test.
    if (font_ && bitmap.get() == boundBitmap_)
        return;
    FontLibrary& library = FontLibrary::shared();
    font_ = bitmap ? library.bitmapFont(bitmap) : library.systemFont(format_.font(), format_.bold());
    boundBitmap_ = bitmap.get();
    layoutDirty_ = shapeDirty_ = true;
}

void TextField::ensureLayout() const {
    // Must precede the dirty check, because a changed font sets the flags that it reads.
    ensureFont();
    if (!layoutDirty_)
        return;
    if (shapeDirty_ || !shaped_) {
        shaped_ = ShapeCache::shared().get(*font_, TextLayout::displayed(text_, shown_), format_.kerning());
        shapeDirty_ = false;
    }
    layout_.layOut(*shaped_, *font_, format_, box_);
    // An automatically sized box takes its final size here. Writing the fields directly, not
    // through the setters, avoids marking the layout dirty again.
    box_.width = layout_.width();
    box_.height = layout_.height();
    layoutDirty_ = false;
    quadsDirty_ = true;
    ++layoutCount_;
}

// Turns placements into vertices, grouped into one segment per texture slot. Calling quad may add
// glyphs to the atlas and even grow a page, which makes coordinates computed earlier in the same
// loop stale; render checks for that.
void TextField::buildQuads(double ppp) {
    quads_.clear();
    const double size = layout_.fontSize();
    // Rasterised glyphs sit on whole pixels; bitmap glyphs where their font puts them.
    const bool snap = font_->kind() == TextFont::Kind::system;
    TextFont::Quad q;
    for (const TextLayout::Placement& p : layout_.placements()) {
        // Glyphs without ink, such as spaces, give no quad.
        if (!font_->quad(shaped_->glyphs[p.glyph], size, ppp, q))
            continue;
        double x = p.x + q.x, y = p.baseline + q.y;
        if (snap) {
            // At 2 pixels per point, x = 10.3 becomes 20.6, rounds to 21 and returns as 10.5.
            x = std::round(x * ppp) / ppp;
            y = std::round(y * ppp) / ppp;
        }
        quads_.push_back(
            QuadItem{q.slot, static_cast<float>(x), static_cast<float>(y), q.width, q.height, q.u0, q.v0, q.u1, q.v1});
    }
    // An empty list counts as one slot, and front() is then never called.
    const bool oneSlot = std::all_of(quads_.begin(), quads_.end(),
                                     [&](const QuadItem& item) { return item.slot == quads_.front().slot; });
    if (!oneSlot)
        std::stable_sort(quads_.begin(), quads_.end(),
                         [](const QuadItem& a, const QuadItem& b) { return a.slot < b.slot; });

    vertices_.clear();
    segments_.clear();
    const std::uint32_t color = format_.color();
    for (const QuadItem& item : quads_) {
        if (segments_.empty() || segments_.back().slot != item.slot)
            segments_.push_back(Segment{item.slot, static_cast<std::uint32_t>(vertices_.size()), 0});
        const float r = item.x + item.width, b = item.y + item.height;
        // The corner order must match quadIndices: top-left, top-right, bottom-left, bottom-right.
        vertices_.push_back(MeshVertex{item.x, item.y, item.u0, item.v0, color, 1});
        vertices_.push_back(MeshVertex{r, item.y, item.u1, item.v0, color, 1});
        vertices_.push_back(MeshVertex{item.x, b, item.u0, item.v1, color, 1});
        vertices_.push_back(MeshVertex{r, b, item.u1, item.v1, color, 1});
        segments_.back().numVertices += 4;
    }
    // Taken after the loop, so that growth during this build does not by itself force another one
    // in the next frame.
    quadGeneration_ = font_->generation();
    quadPixelsPerPoint_ = ppp;
    quadsDirty_ = false;
}

void TextField::render(Painter& painter) {
    ensureLayout();
    const double ppp = pixelsPerPoint();
    // Read before building, to tell whether the build itself grew a page. Quads of a bitmap font
    // ignore the pixel density, since they are not rasterised for it.
    const std::uint64_t generation = font_->generation();
    if (quadsDirty_ || generation != quadGeneration_ ||
        (font_->kind() == TextFont::Kind::system && ppp != quadPixelsPerPoint_)) {
        buildQuads(ppp);
        // These glyphs grew a page: what is pending may use its old texture, which ends below, and
        // the coordinates of this field's glyphs placed before the growth are stale. With every
        // glyph now on the atlas, a second build places them all on the grown page.
        if (font_->generation() != generation) {
            painter.flush();
            buildQuads(ppp);
        }
    }
    if (!vertices_.empty())
        drawGlyphs(painter);
    DisplayObjectContainer::render(painter);
}

void TextField::drawGlyphs(Painter& painter) {
    Renderer& renderer = painter.renderer();
    DistanceFieldRenderer::Params params;
    const DistanceFieldRenderer::Params* field = nullptr;
    TextureSmoothing smoothing = TextureSmoothing::bilinear;
    if (font_->kind() == TextFont::Kind::bitmap) {
        const BitmapFont& bitmap = *static_cast<const BitmapTextFont&>(*font_).bitmapFont();
        smoothing = bitmap.smoothing();
        // Distance field drawing needs a style and a renderer that supports it; otherwise field
        // stays null and the glyphs are drawn as plain images.
        if (style_ && renderer.distanceField()) {
            const ConcreteTexture& root = bitmap.texture()->root();
            // A field of size 24 in a font of native size 32 draws its glyphs at 0.75.
            const double glyphScale = layout_.fontSize() / font_->nativeSize();
            const Matrix& m = painter.modelview();
            // The root of the determinant is the mean scale on screen, whatever the rotation:
            // scales of 2 and 8 give 4.
            const double onScreen = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            params = style_->params(onScreen * glyphScale / root.scale(), root.width() * glyphScale,
                                    root.height() * glyphScale);
            field = &params;
        }
    }
    // Glyphs join the painter's batch like any image: fields of one font page, smoothing and
    // style drawn one after another share a draw call.
    const std::vector<std::uint16_t>& indices = quadIndices();
    for (const Segment& segment : segments_) {
        // For a system font this may upload new glyphs or replace the texture of a grown page,
        // which is why render flushes the painter first after growth.
        const Texture* texture = font_->texture(segment.slot, renderer);
        if (!texture)
            continue;
        for (std::uint32_t done = 0; done < segment.numVertices;) {
            // The vertex pointer advances with each part, so the same indices from 0 serve again.
            // 20000 quads have 80000 vertices and go out as 65536 and 14464.
            const std::uint32_t n = std::min(segment.numVertices - done, kMaxQuadsPerBatch * 4);
            painter.batchTriangles(vertices_.data() + segment.firstVertex + done, n, indices.data(), n / 4 * 6, texture,
                                   smoothing, field);
            done += n;
        }
    }
}

// The bounds are those of the box, not of the ink, so an empty text still takes up its box.
// Children may extend them.
Rectangle TextField::contentBounds(const Matrix& toTarget) const {
    ensureLayout();
    const Rectangle box = toTarget.transform(Rectangle{0, 0, box_.width, box_.height});
    if (children().empty())
        return box;
    return box.unionWith(DisplayObjectContainer::contentBounds(toTarget));
}

bool TextField::containsPoint(const Point& local) const {
    ensureLayout();
    return Rectangle{0, 0, box_.width, box_.height}.contains(local) || DisplayObjectContainer::containsPoint(local);
}

// Children lie on top and are asked first. The base version then tests the field itself without
// searching the children again.
DisplayObject* TextField::hitTest(const Point& local) {
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local))
        return hit;
    return DisplayObject::hitTest(local);
}

void TextField::dispose() {
    DisplayObjectContainer::dispose();
    font_.reset();
    shaped_.reset();
    boundBitmap_ = nullptr;
    vertices_ = {};
    quads_ = {};
    segments_.clear();
    // With the font and shaped text gone, these flags make a later use resolve, shape and lay out
    // again before anything reads the null pointers.
    layoutDirty_ = shapeDirty_ = true;
}

} // namespace rt
