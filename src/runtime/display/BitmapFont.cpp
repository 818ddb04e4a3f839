#include "runtime/display/BitmapFont.h"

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
double number(const pugi::xml_node& node, const char* attribute, double fallback = 0) {
    if (const auto value = xmlNumber(node, attribute, fallback)) return *value;
    throw FormatError("BitmapFont: the " + std::string(attribute) + " of a " + node.name() +
                      " element is not a number: \"" + std::string(node.attribute(attribute).as_string()) + "\"");
}

int integer(const pugi::xml_node& node, const char* attribute) {
    const double v = number(node, attribute, NAN);
    if (std::isnan(v) || v != std::floor(v) || std::abs(v) > 2147483647.0)
        throw FormatError("BitmapFont: a " + std::string(node.name()) + " element needs a whole " + attribute);
    return static_cast<int>(v);
}
} // namespace

BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, std::string_view xml) : texture_(std::move(texture)) {
    if (!texture_) throw std::logic_error("BitmapFont: the texture is null");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw FormatError(std::string("BitmapFont: broken XML: ") + parsed.description() + " at offset " +
                          std::to_string(parsed.offset));
    const pugi::xml_node font = doc.child("font");
    if (!font) throw FormatError("BitmapFont: the description has no font element");
    const pugi::xml_node chars = font.child("chars");
    if (!chars) throw FormatError("BitmapFont: the description has no chars element");

    const double scale = texture_->scale();
    const pugi::xml_node info = font.child("info");
    const pugi::xml_node common = font.child("common");
    name_ = info.attribute("face").as_string();
    size_ = number(info, "size") / scale;
    lineHeight_ = number(common, "lineHeight", size_ * scale) / scale;
    baseline_ = number(common, "base", lineHeight_ * scale) / scale;

    for (const pugi::xml_node& c : chars.children("char")) {
        const int id = integer(c, "id");
        if (number(c, "page") != 0)
            throw FormatError("BitmapFont: char " + std::to_string(id) + " lies on a page other than the first");
        const Rectangle region{number(c, "x") / scale, number(c, "y") / scale, number(c, "width") / scale,
                               number(c, "height") / scale};
        if (region.width < 0 || region.height < 0)
            throw FormatError("BitmapFont: char " + std::to_string(id) + " has a negative size");
        std::shared_ptr<Texture> glyph;
        if (region.width > 0 && region.height > 0) glyph = std::make_shared<SubTexture>(texture_, region);
        chars_.insert_or_assign(id, BitmapChar(id, std::move(glyph), number(c, "xoffset") / scale,
                                               number(c, "yoffset") / scale, number(c, "xadvance") / scale));
    }
    for (const pugi::xml_node& k : font.child("kernings").children("kerning")) {
        const int first = integer(k, "first"), second = integer(k, "second");
        auto it = chars_.find(second);
        if (it != chars_.end()) it->second.addKerning(first, number(k, "amount") / scale);
    }
}

const BitmapChar* BitmapFont::getChar(int charId) const {
    auto it = chars_.find(charId);
    return it == chars_.end() ? nullptr : &it->second;
}

std::vector<int> BitmapFont::charIds() const {
    std::vector<int> out;
    out.reserve(chars_.size());
    for (const auto& [id, c] : chars_) out.push_back(id);
    return out;
}

void BitmapFont::dispose() { texture_->dispose(); }

} // namespace rt
