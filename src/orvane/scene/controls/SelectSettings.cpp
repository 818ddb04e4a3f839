/*
 * Copies a select's settings and fills them from data by field name. Both paths give the result
 * its own spacing record, so a change to it does not reach holders of the earlier one.
 */
#include "orvane/scene/controls/SelectSettings.h"

#include "orvane/scene/containers/SetterTable.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/text/TextSettings.h"

#include <stdexcept>

namespace orvane {

std::shared_ptr<SelectSettings> SelectSettings::clone() const {
    // Both are dereferenced below, so a missing one is reported before anything is copied.
    if (!buttonSettings || !optionTextSettings)
        throw std::logic_error("SelectSettings.clone: buttonSettings and optionTextSettings must be set");
    auto s = std::make_shared<SelectSettings>();
    s->buttonSettings = buttonSettings->clone();
    s->optionTextSettings = optionTextSettings->cloneSettings();
    s->optionGap = optionGap;
    s->iconTexture = iconTexture;
    s->isCallout = isCallout;
    // Written into the spacing that the new settings start with, not shared by pointer; without a
    // source spacing that default stays.
    if (optionSpacing)
        optionSpacing->copyTo(*s->optionSpacing);
    return s;
}

const SetterTable<SelectSettings>& SelectSettings::fields() {
    static const SetterTable<SelectSettings> table = [] {
        SetterTable<SelectSettings> t;
        t.add("buttonSettings",
              [](SelectSettings& s, const Value& v) { s.buttonSettings = recordWithFields(s.buttonSettings, v); })
            .add("optionTextSettings",
                 [](SelectSettings& s, const Value& v) {
                     s.optionTextSettings = recordWithFields(s.optionTextSettings, v);
                 })
            .add("optionSpacing",
                 [](SelectSettings& s, const Value& v) {
                     if (!v.is_object())
                         return;
                     // Works on a copy of the current spacing and then swaps the pointer. A
                     // SelectOption made earlier holds the old record and keeps its values.
                     auto spacing = std::make_shared<Spacing>(s.optionSpacing ? *s.optionSpacing : Spacing());
                     spacing->setup(v);
                     s.optionSpacing = std::move(spacing);
                 })
            .field("optionGap", &SelectSettings::optionGap)
            .field("isCallout", &SelectSettings::isCallout);
        return t;
    }();
    return table;
}

} // namespace orvane
