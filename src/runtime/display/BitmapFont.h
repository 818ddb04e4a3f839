// A bitmap font read from its description (font: info, common, pages, chars, kernings) over the
// texture of its page. Metrics are in the texture's points. Text fields look fonts up by name in
// the scene that registered them.
#pragma once

#include "runtime/display/BitmapChar.h"
#include "runtime/display/TextureSmoothing.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Texture;

class BitmapFont {
public:
    // Throws FormatError, naming the source (the description's file) and the character, for a
    // description that is no well-formed font: broken XML, no info, common or chars element, a size
    // or line height not above 0, a metric beyond kMaxMetric, a character id outside Unicode, or a
    // glyph on another page than the first or reaching outside it.
    BitmapFont(std::shared_ptr<Texture> texture, std::string_view xml, std::string source = {});

    // The largest size, line height, offset, advance or kerning a description may give, in pixels.
    static constexpr double kMaxMetric = 16384;

    // The info face, until renamed.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double baseline() const { return baseline_; }
    TextureSmoothing smoothing() const { return smoothing_; }
    void setSmoothing(TextureSmoothing smoothing) { smoothing_ = smoothing; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Null for a character the font lacks.
    const BitmapChar* getChar(int charId) const;
    std::vector<int> charIds() const;
    int numChars() const { return static_cast<int>(chars_.size()); }

    void dispose();

private:
    std::shared_ptr<Texture> texture_;
    std::string name_;
    double size_ = 0;
    double lineHeight_ = 0;
    double baseline_ = 0;
    TextureSmoothing smoothing_ = TextureSmoothing::bilinear;
    std::map<int, BitmapChar> chars_;
};

} // namespace rt
