// Rewrites the XML description of a bitmap font: scales its sizes and positions by a factor (fonts
// follow the asset definition's scale), shifts character advances and vertical offsets, or sets
// the width of the space.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace pugi {
class xml_document;
}

namespace orvane {

class BitmapFontUtils {
public:
    using XMLPtr = std::shared_ptr<pugi::xml_document>;
    struct Options {
        std::optional<std::int32_t> xadvance;
        std::optional<std::int32_t> yoffset;
        std::optional<std::int32_t> spaceWidth;
    };

    BitmapFontUtils() = delete;

    // The scales a description may be rewritten by (definitions use 0.5 to 2).
    static constexpr double kMinScale = 1.0 / 64;
    static constexpr double kMaxScale = 64;

    // Every size and position attribute anywhere in a copy, as ⌊value × scale⌋. Throws
    // std::invalid_argument for a scale outside kMinScale to kMaxScale (NaN included) and for a
    // value whose result leaves the 32-bit range; the argument is never changed.
    static XMLPtr scaleFontXML(const pugi::xml_document& xml, double scale);
    // A copy whose characters advance by xadvance more (but space and tab when ignoreWhiteSpaces).
    static XMLPtr adjustXAdvanceFontXML(const pugi::xml_document& xml, std::int32_t xadvance,
                                        bool ignoreWhiteSpaces = true);
    static XMLPtr adjustYOffsetFontXML(const pugi::xml_document& xml, std::int32_t yoffset);
    // Both adjustments throw std::invalid_argument as scaling does for a result out of range.
    // The two adjustments (white space ignored) then the space's width. When neither adjustment
    // applies the given description is returned, the space width written into it.
    static XMLPtr adjustXML(const XMLPtr& xml, const Options& options = {});
};

} // namespace orvane
