/*
 * Shows a prop as a button and relays presses to the prop's click. updateDisplay picks the label
 * and decides whether the name line shows, then place moves the button to match. press hands back
 * the click's promise, or an empty one when there is nothing to call.
 */
#include "utils/view/vprops/VPropButton.h"

#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "utils/model/props/PropButton.h"

namespace utils {

std::shared_ptr<rt::DisplayObject> VPropButton::createVControl() {
    auto made = theme->createButton(std::string());
    made->minClickDisabledTime = MIN_DISABLED_MS;
    made->click = [this]() { return press(); };
    return made;
}

std::shared_ptr<orvane::Button> VPropButton::button() const {
    return std::dynamic_pointer_cast<orvane::Button>(vcontrol);
}

orvane::Promise<void> VPropButton::press() {
    auto* shown = dynamic_cast<PropButton*>(prop.get());
    if (!shown || !shown->click)
        return {};
    return shown->click();
}

void VPropButton::updateDisplay() {
    VProp::updateDisplay();
    auto* shown = dynamic_cast<PropButton*>(prop.get());
    if (!shown)
        return;
    vname->setVisible(shown->isValue);
    button()->setTextLabel(shown->isValue ? shown->str() : shown->name);
    place();
}

void VPropButton::place() {
    auto* shown = dynamic_cast<PropButton*>(prop.get());
    const bool nameLine = !shown || shown->isValue;
    vcontrol->setY(nameLine ? NAME_HEIGHT : 0);
    if (h() >= 0)
        Container::setHeight(*vcontrol, std::max(0.0, h() - (nameLine ? NAME_HEIGHT : 0)));
}

void VPropButton::setW(double value) {
    VProp::setW(value);
}

void VPropButton::setH(double value) {
    // The base leaves room for a name line in every case, so place must run after it: at height 40
    // a plain button gets 10 from the base and then the full 40.
    VProp::setH(value);
    place();
}

} // namespace utils
