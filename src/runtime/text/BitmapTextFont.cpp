#include "runtime/text/BitmapTextFont.h"

#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"

#include <stdexcept>

namespace rt {

namespace {
// The width of a space for a font that lacks one, in ems.
constexpr double kMissingSpace = 0.25;

// The no-break spaces the language tables put between digit groups and before French punctuation;
// few bitmap fonts draw them, so they stand as the font's own space.
bool noBreakSpace(char32_t c) {
    return c == 0xA0 || c == 0x202F;
}
} // namespace

BitmapTextFont::BitmapTextFont(std::shared_ptr<BitmapFont> font) : font_(std::move(font)) {
    if (!font_)
        throw std::logic_error("BitmapTextFont: the font is null");
    // A description without a size is measured by its lines.
    native_ = font_->size() > 0 ? font_->size() : font_->lineHeight() > 0 ? font_->lineHeight() : 1;
}

double BitmapTextFont::lineHeight() const {
    return font_->lineHeight() / native_;
}
double BitmapTextFont::ascent() const {
    return font_->baseline() / native_;
}

bool BitmapTextFont::hasCharacter(char32_t c) const {
    if (font_->getChar(static_cast<int>(c)))
        return true;
    return noBreakSpace(c) && font_->getChar(' ');
}

void BitmapTextFont::shape(const std::u32string& text, std::size_t begin, std::size_t end, bool kerning,
                           std::vector<Glyph>& out) const {
    const BitmapChar* previous = nullptr;
    const double em = native_;
    for (std::size_t i = begin; i < end; ++i) {
        const int id = static_cast<int>(text[i]);
        const BitmapChar* c = font_->getChar(id);
        if (!c && noBreakSpace(text[i]))
            c = font_->getChar(' ');
        if (!c) {
            // A missing space still separates words; other missing characters are left out.
            if (id == ' ' || noBreakSpace(text[i]))
                out.push_back(Glyph{' ', static_cast<std::uint32_t>(i), kMissingSpace, 0, 0, 0});
            previous = nullptr;
            continue;
        }
        if (kerning && previous && !out.empty())
            out.back().advance += c->getKerning(previous->charId()) / em;
        out.push_back(
            Glyph{static_cast<std::uint32_t>(c->charId()), static_cast<std::uint32_t>(i), c->xAdvance() / em, 0, 0, 0});
        previous = c;
    }
}

bool BitmapTextFont::quad(const Glyph& glyph, double size, double, Quad& out) const {
    const BitmapChar* c = font_->getChar(static_cast<int>(glyph.id));
    if (!c || !c->texture())
        return false;
    const Texture& t = *c->texture();
    const double scale = size / native_;
    out.x = static_cast<float>(c->xOffset() * scale);
    out.y = static_cast<float>((c->yOffset() - font_->baseline()) * scale);
    out.width = static_cast<float>(t.width() * scale);
    out.height = static_cast<float>(t.height() * scale);
    const Matrix& uv = t.uvMatrix();
    const Point a = uv.transform(0, 0), b = uv.transform(1, 1);
    out.u0 = static_cast<float>(a.x);
    out.v0 = static_cast<float>(a.y);
    out.u1 = static_cast<float>(b.x);
    out.v1 = static_cast<float>(b.y);
    out.slot = 0;
    return true;
}

const Texture* BitmapTextFont::texture(std::uint32_t, Renderer&) const {
    const ConcreteTexture& root = font_->texture()->root();
    return root.disposed() ? nullptr : &root;
}

} // namespace rt
