/*
 * Parses an XML font description into glyphs cut as regions from one page texture. Numbers are
 * read in texture pixels and divided by the texture's scale to become points. The constructor does
 * the parsing in a fixed order: header metrics, then glyphs, then kerning, which attaches to
 * glyphs already stored. A failure throws out of the constructor, so no half-read font is left
 * behind, and afterwards the glyph table is only read.
 */
#include "runtime/display/BitmapFont.h"

#include "runtime/display/FormatError.h"
#include "runtime/display/SubTexture.h"
#include "runtime/display/XmlNumber.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace rt {

namespace {
// Room for the rounding of coordinates divided by the texture's scale.
constexpr double kSlack = 1e-6;
constexpr int kMaxCharId = 0x10FFFF;

// %g drops trailing zeros, so a message says 16384 where std::to_string would give 16384.000000.
std::string show(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Reads the description's numbers, each error naming the source and the element.
class Reader {
public:
    explicit Reader(const std::string& source)
        : prefix_(source.empty() ? "BitmapFont: " : "BitmapFont " + source + ": ") {}

    [[noreturn]] void fail(const std::string& message) const { throw FormatError(prefix_ + message); }

    double number(const pugi::xml_node& node, const char* attribute, const std::string& what,
                  double fallback = 0) const {
        if (const auto value = xmlNumber(node, attribute, fallback))
            return *value;
        fail("the " + std::string(attribute) + " of " + what + " is not a number: \"" +
             std::string(node.attribute(attribute).as_string()) + "\"");
    }
    // A number within ±kMaxMetric.
    double metric(const pugi::xml_node& node, const char* attribute, const std::string& what,
                  double fallback = 0) const {
        const double v = number(node, attribute, what, fallback);
        if (std::abs(v) > BitmapFont::kMaxMetric)
            fail("the " + std::string(attribute) + " of " + what + " is " + show(v) + ", beyond " +
                 show(BitmapFont::kMaxMetric));
        return v;
    }
    // NAN as the fallback makes an absent attribute fail instead of counting as 0. The range check
    // comes before the cast because converting an out-of-range double to int is undefined.
    int integer(const pugi::xml_node& node, const char* attribute, const std::string& what) const {
        const double v = number(node, attribute, what, NAN);
        if (std::isnan(v) || v != std::floor(v) || std::abs(v) > 2147483647.0)
            fail(what + " needs a whole " + attribute);
        return static_cast<int>(v);
    }

private:
    std::string prefix_;
};
} // namespace

BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, std::string_view xml, std::string source)
    : texture_(std::move(texture)) {
    // Tests the member, since the parameter has already been moved from.
    if (!texture_)
        throw std::logic_error("BitmapFont: the texture is null");
    const Reader r(source);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        r.fail(std::string("broken XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset));
    const pugi::xml_node font = doc.child("font");
    if (!font)
        r.fail("the description has no font element");
    const pugi::xml_node info = font.child("info");
    if (!info)
        r.fail("the description has no info element");
    const pugi::xml_node common = font.child("common");
    if (!common)
        r.fail("the description has no common element");
    const pugi::xml_node chars = font.child("chars");
    if (!chars)
        r.fail("the description has no chars element");

    const double scale = texture_->scale();
    name_ = info.attribute("face").as_string();
    // An absent size falls back to 0 and is refused just below; the negated comparison refuses NaN
    // too.
    const double size = r.metric(info, "size", "the info element");
    if (!(size > 0))
        r.fail("the size of the info element must be above 0, not " + show(size));
    // The fallbacks chain: without lineHeight the size stands in, and without base the line height
    // does. All three stay in pixels until divided, so size 32 at scale 2 gives 16 points.
    const double lineHeight = r.metric(common, "lineHeight", "the common element", size);
    if (!(lineHeight > 0))
        r.fail("the lineHeight of the common element must be above 0, not " + show(lineHeight));
    size_ = size / scale;
    lineHeight_ = lineHeight / scale;
    baseline_ = r.metric(common, "base", "the common element", lineHeight) / scale;

    const double pageWidth = texture_->width(), pageHeight = texture_->height();
    for (const pugi::xml_node& c : chars.children("char")) {
        const int id = r.integer(c, "id", "a char element");
        const std::string what = "char " + std::to_string(id);
        if (id < 0 || id > kMaxCharId)
            r.fail(what + ": the id is outside Unicode");
        // A char without a page attribute counts as page 0.
        if (r.number(c, "page", what) != 0)
            r.fail(what + " lies on a page other than the first");
        // Position and size skip the kMaxMetric limit because the page bounds below confine them.
        const double x = r.number(c, "x", what), y = r.number(c, "y", what);
        const double width = r.number(c, "width", what), height = r.number(c, "height", what);
        if (width < 0 || height < 0)
            r.fail(what + " has a negative size");
        const Rectangle region{x / scale, y / scale, width / scale, height / scale};
        // The slack covers only the far edges, where two rounded quotients are added: at scale 3,
        // x 100 and width 156 on a 256-pixel page give 33.33… + 52 against 85.33…, which may
        // differ in the last bits.
        if (region.x < 0 || region.y < 0 || region.x + region.width > pageWidth + kSlack ||
            region.y + region.height > pageHeight + kSlack)
            r.fail(what + " lies outside its " + show(pageWidth * scale) + " x " + show(pageHeight * scale) +
                   " page (x " + show(x) + ", y " + show(y) + ", " + show(width) + " x " + show(height) + ")");
        std::shared_ptr<Texture> glyph;
        // A region without area leaves the glyph null, but the character is still stored so that
        // its advance counts.
        if (region.width > 0 && region.height > 0)
            glyph = std::make_shared<SubTexture>(texture_, region);
        // For a repeated id the last element wins. Kernings are read later, so replacing an entry
        // loses none.
        chars_.insert_or_assign(id, BitmapChar(id, std::move(glyph), r.metric(c, "xoffset", what) / scale,
                                               r.metric(c, "yoffset", what) / scale,
                                               r.metric(c, "xadvance", what) / scale));
    }
    for (const pugi::xml_node& k : font.child("kernings").children("kerning")) {
        const int first = r.integer(k, "first", "a kerning element"),
                  second = r.integer(k, "second", "a kerning element");
        // A pair is stored on its second character, keyed by the first. Pairs whose second
        // character the font lacks are skipped without reading their amount.
        auto it = chars_.find(second);
        if (it != chars_.end())
            it->second.addKerning(first, r.metric(k, "amount", "a kerning element") / scale);
    }
}

// The pointer refers into chars_, so it must not outlive the font.
const BitmapChar* BitmapFont::getChar(int charId) const {
    auto it = chars_.find(charId);
    return it == chars_.end() ? nullptr : &it->second;
}

// Ids come out in ascending order, as the map keeps them sorted.
std::vector<int> BitmapFont::charIds() const {
    std::vector<int> out;
    out.reserve(chars_.size());
    for (const auto& [id, c] : chars_)
        out.push_back(id);
    return out;
}

// Disposes the page texture itself, which other holders of the shared pointer lose as well; the
// metrics and glyph entries stay readable.
void BitmapFont::dispose() {
    texture_->dispose();
}

} // namespace rt
