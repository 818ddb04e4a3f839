// The style record of a label: the text format plus sizing modes, the box size, a fallback record
// for characters the font lacks, and a distance-field style that records share and labels copy.
#pragma once

#include "runtime/text/DistanceFieldStyle.h"
#include "runtime/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

template <class T> class SetterTable;

class TextSettings : public rt::TextFormat {
public:
    using StylePtr = std::shared_ptr<rt::DistanceFieldStyle>;

    explicit TextSettings(std::string font = "Arial", double size = -1, std::uint32_t color = 0xFFFFFF,
                          bool bold = false, std::string_view horizontalAlign = "center",
                          std::string_view verticalAlign = "center", bool autoScale = true,
                          std::string autoSize = "none", bool autoBatchable = true);

    // The widest outline the fonts' distance fields hold, in field units, where a text drawn at half
    // its font's size still shows its glyphs' outline rather than their boxes.
    static constexpr double WIDEST_OUTLINE = 0.25;

    // Each call makes a new style object. An outline's width is its share of the widest outline:
    // 1 (or more) is the widest, 0.25 a quarter of it.
    static StylePtr outline(double width = 0.25, std::uint32_t color = 0x000000, double alpha = 1,
                            double softness = 0.125, double threshold = 0.5);
    static StylePtr shadow(double blur = 0.2, double offsetX = 2, double offsetY = 2, std::uint32_t color = 0x000000,
                           double alpha = 0.5, double softness = 0.125, double threshold = 0.5);
    static StylePtr glow(double blur = 0.2, std::uint32_t color = 0xFFFF00, double alpha = 0.5, double softness = 0.125,
                         double threshold = 0.5);

    // A deep copy of the fallback chain; the style object is shared.
    std::shared_ptr<TextSettings> cloneSettings() const;

    // The per-direction view of autoSize; a write also sets autoScale exactly when nothing grows.
    bool autoSizeH() const;
    void setAutoSizeH(bool on);
    bool autoSizeV() const;
    void setAutoSizeV(bool on);

    // The fields a setup record may give the record by name (the format's, the sizing modes, the
    // box, the fallback record by its own fields); the style is not one of them.
    static const SetterTable<TextSettings>& fields();

    bool autoScale = true;
    std::string autoSize = "none";
    bool autoBatchable = true;
    bool autoFill = false;
    std::uint32_t maxWidth = 0;
    std::uint32_t maxHeight = 0;
    // 0 leaves the label's width; a height of 0 takes the height from size.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::shared_ptr<TextSettings> fallback;
    StylePtr style;

    // The mode that results from switching one direction of a mode on or off.
    static std::string_view withDirection(std::string_view mode, bool horizontal, bool on);
};

} // namespace orvane
