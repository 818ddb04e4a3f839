#include "orvane/scene/text/IconLabelSettings.h"

#include <stdexcept>

namespace orvane {

IconLabelSettings::IconLabelSettings(std::shared_ptr<TextSettings> textSettings)
    : textSettings(std::move(textSettings)) {
    if (!this->textSettings)
        throw std::logic_error("IconLabelSettings: the text settings must not be null");
}

std::shared_ptr<IconLabelSettings> IconLabelSettings::clone() const {
    auto copy = std::make_shared<IconLabelSettings>(*this);
    copy->textSettings = textSettings->cloneSettings();
    return copy;
}

std::string_view IconLabelSettings::horizontalAlign() const {
    return textSettings->horizontalAlign();
}

void IconLabelSettings::setHorizontalAlign(std::string_view align) {
    textSettings->setHorizontalAlign(align);
}

} // namespace orvane
