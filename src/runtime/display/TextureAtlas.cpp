#include "runtime/display/TextureAtlas.h"

#include "runtime/display/FormatError.h"
#include "runtime/display/SubTexture.h"
#include "runtime/display/XmlNumber.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace rt {

namespace {
// A number attribute; missing or empty reads as fallback, anything else that is not a number throws.
double number(const pugi::xml_node& node, const char* attribute, const std::string& region, double fallback = 0) {
    if (const auto value = xmlNumber(node, attribute, fallback)) return *value;
    throw FormatError("TextureAtlas: the " + std::string(attribute) + " of \"" + region + "\" is not a number: \"" +
                      std::string(node.attribute(attribute).as_string()) + "\"");
}
} // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml) : texture_(std::move(texture)) {
    if (!texture_) throw std::logic_error("TextureAtlas: the texture is null");
    if (!xml.empty()) addRegionsFromXml(xml);
}

void TextureAtlas::addRegionsFromXml(std::string_view xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw FormatError(std::string("TextureAtlas: broken XML: ") + parsed.description() + " at offset " +
                          std::to_string(parsed.offset));
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw FormatError("TextureAtlas: the description has no TextureAtlas element");

    struct Parsed {
        std::string name;
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated;
    };
    std::vector<Parsed> found;
    const double scale = texture_->scale();
    for (const pugi::xml_node& sub : root.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        if (name.empty()) throw FormatError("TextureAtlas: a SubTexture has no name");
        const Rectangle region{number(sub, "x", name) / scale, number(sub, "y", name) / scale,
                               number(sub, "width", name) / scale, number(sub, "height", name) / scale};
        if (region.width < 0 || region.height < 0)
            throw FormatError("TextureAtlas: the size of \"" + name + "\" is negative");
        std::optional<Rectangle> frame;
        const double fw = number(sub, "frameWidth", name), fh = number(sub, "frameHeight", name);
        if (fw > 0 && fh > 0)
            frame = Rectangle{number(sub, "frameX", name) / scale, number(sub, "frameY", name) / scale, fw / scale,
                              fh / scale};
        const std::string_view rotated = sub.attribute("rotated").as_string();
        found.push_back(Parsed{std::move(name), region, frame, rotated == "true"});
    }
    for (auto& p : found) addRegion(p.name, p.region, p.frame, p.rotated);
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
    regions_[name] = std::make_shared<SubTexture>(texture_, region, frame, rotated);
}

void TextureAtlas::removeRegion(std::string_view name) {
    auto it = regions_.find(name);
    if (it != regions_.end()) regions_.erase(it);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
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
    return it == regions_.end() ? std::nullopt : it->second->frame();
}

bool TextureAtlas::getRotation(std::string_view name) const {
    auto it = regions_.find(name);
    return it != regions_.end() && it->second->rotated();
}

void TextureAtlas::dispose() { texture_->dispose(); }

} // namespace rt
