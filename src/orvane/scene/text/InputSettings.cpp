#include "orvane/scene/text/InputSettings.h"

#include "orvane/scene/text/TextSettings.h"

namespace orvane {

std::shared_ptr<InputSettings> InputSettings::clone() const {
    auto s = std::make_shared<InputSettings>(*this);
    if (textSettings)
        s->textSettings = textSettings->cloneSettings();
    return s;
}

} // namespace orvane
