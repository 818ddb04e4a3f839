// Named regions of one texture, read from an atlas description: a TextureAtlas element with
// SubTexture elements (name, x, y, width, height, optional frameX, frameY, frameWidth,
// frameHeight and rotated), in the texture's pixels.
#pragma once

#include "runtime/display/Rectangle.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class SubTexture;
class Texture;

class TextureAtlas {
public:
    // Throws FormatError, naming the source (the description's file) and the region, for a
    // description that is no well-formed atlas: broken XML, a region without a name or given twice,
    // of no size, or reaching outside the page, or a frame beyond kMaxFrame.
    TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml = {}, std::string source = {});

    // The largest frame side and offset a description may give, in points.
    static constexpr double kMaxFrame = 16384;

    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Null when there is no region of that name.
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // The regions whose names start with prefix, in name order.
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;
    std::optional<Rectangle> getRegion(std::string_view name) const;
    std::optional<Rectangle> getFrame(std::string_view name) const;
    bool getRotation(std::string_view name) const;

    // In the texture's points; replaces a region of the same name.
    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt,
                   bool rotated = false);
    void removeRegion(std::string_view name);
    // Reads more regions from a description: all of them, or none when it is broken.
    void addRegionsFromXml(std::string_view xml);

    // Disposes the texture, and with it every region.
    void dispose();

private:
    std::string where() const;

    std::shared_ptr<Texture> texture_;
    std::string source_;
    std::map<std::string, std::shared_ptr<SubTexture>, std::less<>> regions_;
};

} // namespace rt
