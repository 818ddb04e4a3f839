// A font of the system (found through fontconfig, or registered by file) seen by the text layout:
// shaped by HarfBuzz, rasterised by FreeType into the shared glyph atlas. Characters the face
// lacks are drawn by the first installed face of the family's fallback list that has them.
#pragma once

#include "runtime/text/TextFont.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class FontFace;
class FontLibrary;

class SystemFont : public TextFont {
public:
    // The size that −1 stands for, for lack of a size of the font's own.
    static constexpr double kDefaultSize = 12;
    // Glyphs are rasterised at most this many pixels per em and stretched beyond it.
    static constexpr int kMaxPixelsPerEm = 256;

    SystemFont(FontLibrary& library, std::string family, bool bold, std::shared_ptr<FontFace> face);

    const std::string& family() const { return family_; }
    bool bold() const { return bold_; }
    const FontFace& face() const { return *faces_.front(); }

    Kind kind() const override { return Kind::system; }
    double nativeSize() const override { return kDefaultSize; }
    double lineHeight() const override;
    double ascent() const override;
    bool hasCharacter(char32_t c) const override;
    void shape(const std::u32string& text, std::size_t begin, std::size_t end, bool kerning,
               std::vector<Glyph>& out) const override;
    bool quad(const Glyph& glyph, double size, double pixelsPerPoint, Quad& out) const override;
    const Texture* texture(std::uint32_t slot, Renderer& renderer) const override;
    std::uint64_t generation() const override;

private:
    std::uint16_t faceFor(char32_t c, std::uint16_t runFace) const;

    FontLibrary* library_;
    std::string family_;
    bool bold_;
    // The font's own face first, then fallbacks as characters call for them.
    mutable std::vector<std::shared_ptr<FontFace>> faces_;
    mutable std::unordered_map<char32_t, std::uint16_t> fallbacks_;
};

} // namespace rt
