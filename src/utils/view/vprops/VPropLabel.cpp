/*
 * Shows the prop's str() in a plain text object and refreshes it through updateDisplay on each of
 * the prop's signals.
 */
#include "utils/view/vprops/VPropLabel.h"

#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "utils/model/props/Prop.h"

namespace utils {

std::shared_ptr<rt::DisplayObject> VPropLabel::createVControl() {
    // A clone, so the left alignment does not spread to other texts built from the theme's default
    // settings.
    auto settings = theme->textSettingsDefault ? theme->textSettingsDefault->cloneSettings()
                                               : std::make_shared<orvane::TextSettings>();
    settings->setHorizontalAlign("left");
    return theme->createText(settings);
}

void VPropLabel::updateDisplay() {
    VProp::updateDisplay();
    if (auto text = std::dynamic_pointer_cast<orvane::Text>(vcontrol); text && prop)
        text->setText(prop->str());
}

} // namespace utils
