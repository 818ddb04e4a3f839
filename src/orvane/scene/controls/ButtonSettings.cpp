#include "orvane/scene/controls/ButtonSettings.h"

namespace orvane {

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
    if (textSettings)
        target.textSettings = textSettings->cloneSettings();
    if (background)
        target.background = background->clone();
    return target;
}

} // namespace orvane
