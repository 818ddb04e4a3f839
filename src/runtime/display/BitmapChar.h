// One glyph of a bitmap font: its region of the font texture, offsets from the pen position, the
// advance to the next glyph, and kerning against the glyphs that may precede it.
#pragma once

#include <memory>
#include <unordered_map>

namespace rt {

class Texture;

class BitmapChar {
public:
    BitmapChar(int charId, std::shared_ptr<Texture> texture, double xOffset, double yOffset, double xAdvance)
        : charId_(charId), texture_(std::move(texture)), xOffset_(xOffset), yOffset_(yOffset), xAdvance_(xAdvance) {}

    int charId() const { return charId_; }
    // Null for a glyph with no pixels (a space).
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    double xOffset() const { return xOffset_; }
    double yOffset() const { return yOffset_; }
    double xAdvance() const { return xAdvance_; }

    void addKerning(int previousCharId, double amount) { kernings_[previousCharId] = amount; }
    double getKerning(int previousCharId) const {
        auto it = kernings_.find(previousCharId);
        return it == kernings_.end() ? 0 : it->second;
    }

private:
    int charId_;
    std::shared_ptr<Texture> texture_;
    double xOffset_, yOffset_, xAdvance_;
    std::unordered_map<int, double> kernings_;
};

} // namespace rt
