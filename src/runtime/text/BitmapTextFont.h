// A bitmap font registered with the scene, seen by the text layout: one glyph per character, pair
// kerning from its description, quads cut from its page texture.
#pragma once

#include "runtime/text/TextFont.h"

#include <memory>

namespace rt {

class BitmapFont;

class BitmapTextFont : public TextFont {
public:
    explicit BitmapTextFont(std::shared_ptr<BitmapFont> font);

    const std::shared_ptr<BitmapFont>& bitmapFont() const { return font_; }

    Kind kind() const override { return Kind::bitmap; }
    double nativeSize() const override { return native_; }
    double lineHeight() const override;
    double ascent() const override;
    bool hasCharacter(char32_t c) const override;
    void shape(const std::u32string& text, std::size_t begin, std::size_t end, bool kerning,
               std::vector<Glyph>& out) const override;
    bool quad(const Glyph& glyph, double size, double pixelsPerPoint, Quad& out) const override;
    const Texture* texture(std::uint32_t slot, Renderer& renderer) const override;

private:
    std::shared_ptr<BitmapFont> font_;
    double native_;
};

} // namespace rt
