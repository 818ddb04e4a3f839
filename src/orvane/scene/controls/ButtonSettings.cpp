/*
 * Copies button style records and maps setup names to their fields. Text settings and background
 * are cloned on copying, so two records do not share them. A new member has to be added to copyTo
 * by hand, and to the table as well if setup should reach it.
 */
#include "orvane/scene/controls/ButtonSettings.h"

#include "orvane/scene/containers/SetterTable.h"
#include "orvane/scene/text/TextSettings.h"

namespace orvane {

// Starts from a default record, so a text settings or background pointer that is null here stays
// null in the copy.
std::shared_ptr<ButtonSettings> ButtonSettings::clone() const {
    auto copy = std::make_shared<ButtonSettings>();
    copyTo(*copy);
    return copy;
}

ButtonSettings& ButtonSettings::copyTo(ButtonSettings& target) const {
    target.paddingL = paddingL;
    target.paddingR = paddingR;
    target.paddingT = paddingT;
    target.paddingB = paddingB;
    target.gap = gap;
    target.offsetX = offsetX;
    target.offsetY = offsetY;
    target.iconInLayout = iconInLayout;
    target.iconOffsetX = iconOffsetX;
    target.iconOffsetY = iconOffsetY;
    target.w = w;
    target.h = h;
    // A null pointer here keeps what the target already had instead of clearing it.
    if (textSettings)
        target.textSettings = textSettings->cloneSettings();
    if (background)
        target.background = background->clone();
    return target;
}

// Built once, on the first call. "padding" writes all four sides, so when a record also gives
// "paddingL", the one applied later wins for the left side.
const SetterTable<ButtonSettings>& ButtonSettings::fields() {
    static const SetterTable<ButtonSettings> table = [] {
        SetterTable<ButtonSettings> t;
        t.field("paddingL", &ButtonSettings::paddingL)
            .field("paddingR", &ButtonSettings::paddingR)
            .field("paddingT", &ButtonSettings::paddingT)
            .field("paddingB", &ButtonSettings::paddingB)
            .writer("padding", &ButtonSettings::setPadding)
            .field("gap", &ButtonSettings::gap)
            .field("offsetX", &ButtonSettings::offsetX)
            .field("offsetY", &ButtonSettings::offsetY)
            .field("iconInLayout", &ButtonSettings::iconInLayout)
            .field("iconOffsetX", &ButtonSettings::iconOffsetX)
            .field("iconOffsetY", &ButtonSettings::iconOffsetY)
            .field("w", &ButtonSettings::w)
            .field("h", &ButtonSettings::h)
            .add("textSettings",
                 [](ButtonSettings& s, const Value& v) { s.textSettings = recordWithFields(s.textSettings, v); });
        return t;
    }();
    return table;
}

} // namespace orvane
