#include "orvane/scene/controls/CalloutSettings.h"

#include "orvane/scene/text/TextSettings.h"

namespace orvane {

std::shared_ptr<CalloutSettings> CalloutSettings::clone() const {
    auto s = std::make_shared<CalloutSettings>(*this);
    if (textSettings)
        s->textSettings = textSettings->cloneSettings();
    return s;
}

} // namespace orvane
