/*
 * Edits font descriptions as XML trees by rewriting integer attributes. Scaling and the two shifts
 * share one path: copy the document, walk its elements depth first, read an attribute's leading
 * integer and write the result back after a range check. adjustXML chains the shifts and then sets
 * the space's advance. A refused value throws, so a half-edited copy is dropped and does not reach
 * the caller.
 */
#include "orvane/scene/textures/BitmapFontUtils.h"

#include <pugixml.hpp>

#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane {

namespace {

// Matched by name on any element; other attributes, such as id, keep their values.
constexpr std::array<std::string_view, 12> kScaled{"size",  "lineHeight", "scaleW",  "scaleH",  "x",        "y",
                                                   "width", "height",     "xoffset", "yoffset", "xadvance", "amount"};

// The leading integer of an attribute's text (blanks and a minus sign allowed), or none.
std::optional<double> leadingInteger(const char* text) {
    while (*text && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return std::nullopt;
    // Accumulated as a double, so a long run of digits grows large instead of overflowing and
    // setInteger can refuse it. Reading stops at the first non-digit: "12.7" gives 12 and "-3px"
    // gives -3.
    double v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        v = v * 10 + (*text - '0');
    return negative ? -v : v;
}

// A result that a 32-bit reader cannot hold is refused, never written.
void setInteger(pugi::xml_attribute attribute, double value) {
    // The negated test also catches NaN, and the cast below needs a value in range.
    if (!(std::abs(value) <= 2147483647.0))
        throw std::invalid_argument("BitmapFontUtils: the " + std::string(attribute.name()) + " \"" +
                                    attribute.value() + "\" would leave the 32-bit range");
    attribute.set_value(std::to_string(static_cast<long long>(value)).c_str());
}

BitmapFontUtils::XMLPtr copyOf(const pugi::xml_document& xml) {
    auto out = std::make_shared<pugi::xml_document>();
    out->reset(xml);
    return out;
}

template <class F> void eachElement(pugi::xml_node node, F&& f) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) {
            f(child);
            eachElement(child, f);
        }
}

// Adds delta to the named attribute of every char element that has a non-empty one.
void shiftChars(pugi::xml_document& doc, const char* name, std::int32_t delta, bool ignoreWhiteSpaces) {
    eachElement(doc, [&](pugi::xml_node node) {
        if (std::strcmp(node.name(), "char") != 0)
            return;
        pugi::xml_attribute a = node.attribute(name);
        if (!a || !*a.value())
            return;
        if (ignoreWhiteSpaces) {
            const std::string_view id = node.attribute("id").value();
            if (id == "32" || id == "9")
                return;
        }
        if (auto v = leadingInteger(a.value()))
            setInteger(a, *v + delta);
    });
}

} // namespace

BitmapFontUtils::XMLPtr BitmapFontUtils::scaleFontXML(const pugi::xml_document& xml, double scale) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(scale >= kMinScale && scale <= kMaxScale))
        throw std::invalid_argument("BitmapFontUtils.scaleFontXML: the scale must lie within " +
                                    std::to_string(kMinScale) + " and " + std::to_string(kMaxScale) + ", not " +
                                    std::to_string(scale));
    XMLPtr out = copyOf(xml);
    eachElement(*out, [&](pugi::xml_node node) {
        // Rounding goes down, also below zero: at scale 0.5, 33 becomes 16 and -3 becomes -2.
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            for (std::string_view name : kScaled)
                if (name == a.name()) {
                    // A value that is no number stays as it was.
                    if (auto v = leadingInteger(a.value()))
                        setInteger(a, std::floor(*v * scale));
                    break;
                }
    });
    return out;
}

BitmapFontUtils::XMLPtr BitmapFontUtils::adjustXAdvanceFontXML(const pugi::xml_document& xml, std::int32_t xadvance,
                                                               bool ignoreWhiteSpaces) {
    XMLPtr out = copyOf(xml);
    if (xadvance != 0)
        shiftChars(*out, "xadvance", xadvance, ignoreWhiteSpaces);
    return out;
}

BitmapFontUtils::XMLPtr BitmapFontUtils::adjustYOffsetFontXML(const pugi::xml_document& xml, std::int32_t yoffset) {
    XMLPtr out = copyOf(xml);
    if (yoffset != 0)
        shiftChars(*out, "yoffset", yoffset, false);
    return out;
}

BitmapFontUtils::XMLPtr BitmapFontUtils::adjustXML(const XMLPtr& xml, const Options& options) {
    if (!xml)
        throw std::logic_error("BitmapFontUtils.adjustXML: no description");
    // Starts as the caller's own document; each adjustment that applies swaps in a copy. With a
    // yoffset of 3 and a spaceWidth of 10, the width therefore goes into the copy, but with the
    // spaceWidth alone it goes into the caller's document.
    XMLPtr out = xml;
    if (options.xadvance && *options.xadvance != 0)
        out = adjustXAdvanceFontXML(*out, *options.xadvance, true);
    if (options.yoffset && *options.yoffset != 0)
        out = adjustYOffsetFontXML(*out, *options.yoffset);
    // Sets an absolute advance rather than a shift, after the xadvance step, which leaves the
    // space out. A space without the attribute gets one here, whereas the shifts pass over it.
    if (options.spaceWidth && *options.spaceWidth != 0)
        eachElement(*out, [&](pugi::xml_node node) {
            if (std::strcmp(node.name(), "char") == 0 && std::string_view(node.attribute("id").value()) == "32") {
                pugi::xml_attribute a = node.attribute("xadvance");
                if (!a)
                    a = node.append_attribute("xadvance");
                a.set_value(std::to_string(*options.spaceWidth).c_str());
            }
        });
    return out;
}

} // namespace orvane
