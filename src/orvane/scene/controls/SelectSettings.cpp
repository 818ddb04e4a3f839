#include "orvane/scene/controls/SelectSettings.h"

#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/text/TextSettings.h"

#include <stdexcept>

namespace orvane {

std::shared_ptr<SelectSettings> SelectSettings::clone() const {
    if (!buttonSettings || !optionTextSettings)
        throw std::logic_error("SelectSettings.clone: buttonSettings and optionTextSettings must be set");
    auto s = std::make_shared<SelectSettings>();
    s->buttonSettings = buttonSettings->clone();
    s->optionTextSettings = optionTextSettings->cloneSettings();
    s->optionGap = optionGap;
    s->iconTexture = iconTexture;
    s->isCallout = isCallout;
    if (optionSpacing)
        optionSpacing->copyTo(*s->optionSpacing);
    return s;
}

} // namespace orvane
