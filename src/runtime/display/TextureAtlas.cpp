/*
 * Turns an atlas description into SubTextures of one page and serves them by name. Parsing checks
 * and collects the whole description first and only then stores it through addRegion, which is
 * also open to callers that have no XML. The lookups read the same sorted map, whose order lets a
 * prefix search walk one contiguous run of names. Description values are in pixels and are divided
 * by the page's scale, so what the map holds is in points.
 */
#include "runtime/display/TextureAtlas.h"

#include "runtime/display/FormatError.h"
#include "runtime/display/SubTexture.h"
#include "runtime/display/XmlNumber.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace rt {

namespace {
// Room for the rounding of coordinates divided by the texture's scale.
constexpr double kSlack = 1e-6;

// Six significant digits without trailing zeros, for error messages: 12.50 shows as 12.5 and
// 1234567 as 1.23457e+06.
std::string show(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
} // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml, std::string source)
    : texture_(std::move(texture)), source_(std::move(source)) {
    if (!texture_)
        throw std::logic_error("TextureAtlas: the texture is null");
    // An empty description is allowed and leaves the atlas without regions, to be filled later.
    // Parsing runs in the body because it needs both texture_ and, for its errors, source_.
    if (!xml.empty())
        addRegionsFromXml(xml);
}

std::string TextureAtlas::where() const {
    return source_.empty() ? "TextureAtlas: " : "TextureAtlas " + source_ + ": ";
}

void TextureAtlas::addRegionsFromXml(std::string_view xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw FormatError(where() + "broken XML: " + parsed.description() + " at offset " +
                          std::to_string(parsed.offset));
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root)
        throw FormatError(where() + "the description has no TextureAtlas element");
    // A number attribute; missing or empty reads as fallback, anything else that is not a number throws.
    const auto number = [this](const pugi::xml_node& node, const char* attribute, const std::string& region,
                               double fallback = 0) {
        if (const auto value = xmlNumber(node, attribute, fallback))
            return *value;
        throw FormatError(where() + "the " + std::string(attribute) + " of region \"" + region +
                          "\" is not a number: \"" + std::string(node.attribute(attribute).as_string()) + "\"");
    };
    // In points, like the converted regions they are compared with; the error text multiplies them
    // back to pixels.
    const double pageWidth = texture_->width(), pageHeight = texture_->height();

    struct Parsed {
        std::string name;
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated;
    };
    std::vector<Parsed> found;
    // The names so far, looked up rather than searched: a description of many regions reads in time
    // linear in them.
    std::unordered_set<std::string> names;
    const double scale = texture_->scale();
    for (const pugi::xml_node& sub : root.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        if (name.empty())
            throw FormatError(where() + "a SubTexture has no name");
        // Only repeats within this description are errors. A name already in the atlas from an
        // earlier description passes, and addRegion then replaces the old region.
        if (!names.insert(name).second)
            throw FormatError(where() + "region \"" + name + "\" is given twice");
        const double x = number(sub, "x", name), y = number(sub, "y", name);
        const double width = number(sub, "width", name), height = number(sub, "height", name);
        const std::string numbers =
            " (x " + show(x) + ", y " + show(y) + ", " + show(width) + " x " + show(height) + ")";
        // A missing width or height reads as 0 and is caught here, as are negative values and NaN.
        if (!(width > 0) || !(height > 0))
            throw FormatError(where() + "region \"" + name + "\" has no size" + numbers);
        // At scale 2, x 100 and width 60 in the description become x 50 and width 30.
        const Rectangle region{x / scale, y / scale, width / scale, height / scale};
        // Width is measured along the page's x axis even for a rotated region, so these are the
        // sizes as stored. The slack applies to the far edges only, where a sum of two rounded
        // quotients (say, at scale 3) can land just past the page; a zero x or y divides exactly.
        if (region.x < 0 || region.y < 0 || region.x + region.width > pageWidth + kSlack ||
            region.y + region.height > pageHeight + kSlack)
            throw FormatError(where() + "region \"" + name + "\" lies outside its " + show(pageWidth * scale) + " x " +
                              show(pageHeight * scale) + " page" + numbers);
        std::optional<Rectangle> frame;
        const double fw = number(sub, "frameWidth", name), fh = number(sub, "frameHeight", name);
        const double fx = number(sub, "frameX", name), fy = number(sub, "frameY", name);
        if (std::abs(fx) > kMaxFrame || std::abs(fy) > kMaxFrame || fw > kMaxFrame || fh > kMaxFrame)
            throw FormatError(where() + "the frame of region \"" + name + "\" is beyond " + show(kMaxFrame) +
                              " points");
        // Without two positive sides there is no frame, and frameX and frameY are ignored. With
        // them, a frameX of -4 at scale 2 becomes -2.
        if (fw > 0 && fh > 0)
            frame = Rectangle{fx / scale, fy / scale, fw / scale, fh / scale};
        // Only the exact text "true" counts; a missing attribute, "1" or "True" leaves the region
        // unrotated.
        const std::string_view rotated = sub.attribute("rotated").as_string();
        found.push_back(Parsed{std::move(name), region, frame, rotated == "true"});
    }
    // Nothing has touched regions_ until now, so a description that fails a check above leaves the
    // atlas as it was. Storing regions inside the parsing loop would break that.
    for (auto& p : found)
        addRegion(p.name, p.region, p.frame, p.rotated);
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
    // Takes points and does not repeat the checks made on a description. Replacing an entry does
    // not affect holders of the old texture, which share its ownership.
    regions_[name] = std::make_shared<SubTexture>(texture_, region, frame, rotated);
}

void TextureAtlas::removeRegion(std::string_view name) {
    // The map's transparent comparator lets find take a string_view without building a string. An
    // unknown name is no error.
    auto it = regions_.find(name);
    if (it != regions_.end())
        regions_.erase(it);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names with a common prefix lie side by side in the sorted map, so the walk starts at the
    // first name not less than prefix and ends at the first mismatch. With "walk_1", "walk_10",
    // "walk_2" and "wall", the prefix "walk" gives the first three in that order, as names sort by
    // character and not by number. An empty prefix gives all.
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    // The same walk as in getTextures, so for one prefix the two results match index by index.
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

std::optional<Rectangle> TextureAtlas::getRegion(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? std::nullopt : std::optional<Rectangle>(it->second->region());
}

std::optional<Rectangle> TextureAtlas::getFrame(std::string_view name) const {
    auto it = regions_.find(name);
    // Nullopt can mean either an unknown name or a region without a frame.
    return it == regions_.end() ? std::nullopt : it->second->frame();
}

bool TextureAtlas::getRotation(std::string_view name) const {
    auto it = regions_.find(name);
    // False for an unknown name as well.
    return it != regions_.end() && it->second->rotated();
}

void TextureAtlas::dispose() {
    // The entries stay in the map and can still be looked up.
    texture_->dispose();
}

} // namespace rt
