/*
 * Holds a label's text format and sizing modes, makes distance-field styles and lets setup data
 * write the record by field name. The growth mode is one string; the per-direction setters rewrite
 * it through withDirection and then derive autoScale from the result. Records may nest through
 * fallback, which cloning follows down the chain.
 */
#include "orvane/scene/text/TextSettings.h"

#include "orvane/scene/containers/SetterTable.h"

#include <algorithm>

namespace orvane {

TextSettings::TextSettings(std::string font, double size, std::uint32_t color, bool bold,
                           std::string_view horizontalAlign, std::string_view verticalAlign, bool autoScale,
                           std::string autoSize, bool autoBatchable)
    : rt::TextFormat(std::move(font), size, color, bold, horizontalAlign, verticalAlign), autoScale(autoScale),
      autoSize(std::move(autoSize)), autoBatchable(autoBatchable) {}

TextSettings::StylePtr TextSettings::outline(double width, std::uint32_t color, double alpha, double softness,
                                             double threshold) {
    // Widths outside 0 to 1 are clamped, so the product stays within the widest outline: 0.4 gives
    // 0.1 and 3 gives 0.25.
    const double share = std::clamp(width, 0.0, 1.0);
    return std::make_shared<rt::DistanceFieldStyle>(
        rt::DistanceFieldStyle::outline(share * WIDEST_OUTLINE, color, alpha, softness, threshold));
}

TextSettings::StylePtr TextSettings::shadow(double blur, double offsetX, double offsetY, std::uint32_t color,
                                            double alpha, double softness, double threshold) {
    return std::make_shared<rt::DistanceFieldStyle>(
        rt::DistanceFieldStyle::dropShadow(blur, offsetX, offsetY, color, alpha, softness, threshold));
}

TextSettings::StylePtr TextSettings::glow(double blur, std::uint32_t color, double alpha, double softness,
                                          double threshold) {
    return std::make_shared<rt::DistanceFieldStyle>(
        rt::DistanceFieldStyle::glow(blur, color, alpha, softness, threshold));
}

std::shared_ptr<TextSettings> TextSettings::cloneSettings() const {
    // The copy constructor duplicates both pointers, so the copy still shares its fallback with
    // the source here. Without the next step, an edit of the copy's fallback would show in the
    // source.
    auto copy = std::make_shared<TextSettings>(*this);
    if (fallback)
        copy->fallback = fallback->cloneSettings();
    return copy;
}

// Splits the mode into two flags, replaces one and joins them again: "vertical" with horizontal
// switched on gives "bothDirections", and switching vertical off then leaves "horizontal". An
// unrecognised mode counts as none. The returned views point at literals, so a caller may assign
// the result to the very string it passed as mode.
std::string_view TextSettings::withDirection(std::string_view mode, bool horizontal, bool on) {
    const bool h = mode == "horizontal" || mode == "bothDirections";
    const bool v = mode == "vertical" || mode == "bothDirections";
    const bool newH = horizontal ? on : h;
    const bool newV = horizontal ? v : on;
    if (newH && newV)
        return "bothDirections";
    if (newH)
        return "horizontal";
    return newV ? "vertical" : "none";
}

bool TextSettings::autoSizeH() const {
    return autoSize == "horizontal" || autoSize == "bothDirections";
}

bool TextSettings::autoSizeV() const {
    return autoSize == "vertical" || autoSize == "bothDirections";
}

void TextSettings::setAutoSizeH(bool on) {
    autoSize = withDirection(autoSize, true, on);
    // Switching the last direction off turns autoScale on, even if it was false before any
    // direction was set.
    autoScale = autoSize == "none";
}

void TextSettings::setAutoSizeV(bool on) {
    autoSize = withDirection(autoSize, false, on);
    autoScale = autoSize == "none";
}

const SetterTable<TextSettings>& TextSettings::fields() {
    static const SetterTable<TextSettings> table = [] {
        SetterTable<TextSettings> t;
        // Format values go through their setters, while the sizing fields are bound straight to
        // the members; giving autoSize here therefore leaves autoScale untouched, unlike
        // setAutoSizeH and setAutoSizeV.
        t.add("font", [](TextSettings& s, const Value& v) { s.setFont(JSONUtils::toText(v)); })
            .add("size", [](TextSettings& s, const Value& v) { s.setSize(JSONUtils::toNumber(v)); })
            .add("color", [](TextSettings& s, const Value& v) { s.setColor(JSONUtils::toUint(v)); })
            .add("bold", [](TextSettings& s, const Value& v) { s.setBold(JSONUtils::toBoolean(v)); })
            .add("horizontalAlign", [](TextSettings& s, const Value& v) { s.setHorizontalAlign(JSONUtils::toText(v)); })
            .add("verticalAlign", [](TextSettings& s, const Value& v) { s.setVerticalAlign(JSONUtils::toText(v)); })
            .add("kerning", [](TextSettings& s, const Value& v) { s.setKerning(JSONUtils::toBoolean(v)); })
            .add("letterSpacing", [](TextSettings& s, const Value& v) { s.setLetterSpacing(JSONUtils::toNumber(v)); })
            .add("leading", [](TextSettings& s, const Value& v) { s.setLeading(JSONUtils::toNumber(v)); })
            .field("autoScale", &TextSettings::autoScale)
            .field("autoSize", &TextSettings::autoSize)
            .field("autoBatchable", &TextSettings::autoBatchable)
            .field("autoFill", &TextSettings::autoFill)
            .field("maxWidth", &TextSettings::maxWidth)
            .field("maxHeight", &TextSettings::maxHeight)
            .field("width", &TextSettings::width)
            .field("height", &TextSettings::height)
            .add("fallback", [](TextSettings& s, const Value& v) {
                // Null removes the fallback record; otherwise the current one is handed on
                // together with the value and the result takes its place.
                if (v.is_null())
                    s.fallback.reset();
                else
                    s.fallback = recordWithFields(s.fallback, v);
            });
        return t;
    }();
    return table;
}

} // namespace orvane
