#include "orvane/scene/text/InputSettings.h"

#include "orvane/scene/containers/SetterTable.h"
#include "orvane/scene/text/TextSettings.h"

namespace orvane {

std::shared_ptr<InputSettings> InputSettings::clone() const {
    auto s = std::make_shared<InputSettings>(*this);
    if (textSettings)
        s->textSettings = textSettings->cloneSettings();
    return s;
}

const SetterTable<InputSettings>& InputSettings::fields() {
    static const SetterTable<InputSettings> table = [] {
        SetterTable<InputSettings> t;
        t.add("textSettings",
              [](InputSettings& s, const Value& v) { s.textSettings = recordWithFields(s.textSettings, v); })
            .field("textFontEmbedded", &InputSettings::textFontEmbedded)
            .field("width", &InputSettings::width)
            .field("height", &InputSettings::height)
            .field("paddingL", &InputSettings::paddingL)
            .field("paddingR", &InputSettings::paddingR)
            .field("paddingT", &InputSettings::paddingT)
            .field("paddingB", &InputSettings::paddingB)
            .writer("padding", &InputSettings::setPadding)
            .field("gap", &InputSettings::gap)
            .field("cancelCentered", &InputSettings::cancelCentered);
        return t;
    }();
    return table;
}

} // namespace orvane
