/*
 * Copies callout style records and maps setup names to their fields, so that a style can be cloned
 * first and then adjusted by name without touching the text settings of the source.
 */
#include "orvane/scene/controls/CalloutSettings.h"

#include "orvane/scene/containers/SetterTable.h"
#include "orvane/scene/text/TextSettings.h"

namespace orvane {

std::shared_ptr<CalloutSettings> CalloutSettings::clone() const {
    // The copy constructor takes over each member, new ones included, but copies shared pointers
    // as pointers; text settings therefore need a clone of their own.
    auto s = std::make_shared<CalloutSettings>(*this);
    if (textSettings)
        s->textSettings = textSettings->cloneSettings();
    return s;
}

// Built on the first call and shared afterwards. "textSettings" hands the current record and the
// value to recordWithFields and stores the result.
const SetterTable<CalloutSettings>& CalloutSettings::fields() {
    static const SetterTable<CalloutSettings> table = [] {
        SetterTable<CalloutSettings> t;
        t.field("placement", &CalloutSettings::placement)
            .field("backgroundScale9Grid", &CalloutSettings::backgroundScale9Grid)
            .field("arrowOffset", &CalloutSettings::arrowOffset)
            .field("arrowPadding", &CalloutSettings::arrowPadding)
            .field("padding", &CalloutSettings::padding)
            .field("margin", &CalloutSettings::margin)
            .field("minWidth", &CalloutSettings::minWidth)
            .field("minHeight", &CalloutSettings::minHeight)
            .field("animationDuration", &CalloutSettings::animationDuration)
            .field("offsetX", &CalloutSettings::offsetX)
            .field("offsetY", &CalloutSettings::offsetY)
            .add("textSettings",
                 [](CalloutSettings& s, const Value& v) { s.textSettings = recordWithFields(s.textSettings, v); });
        return t;
    }();
    return table;
}

} // namespace orvane
