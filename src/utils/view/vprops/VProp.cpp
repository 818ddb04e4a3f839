/*
 * Stacks a name line over a control and ties the pair to one prop at a time. build runs after
 * construction, so the virtual createVControl reaches the subclass; setup then swaps the
 * subscriptions and draws once. Both prop signals lead to updateDisplay, so input that a view
 * dispatches comes back to redraw that same view.
 */
#include "utils/view/vprops/VProp.h"

#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "utils/model/props/Prop.h"

namespace utils {

VProp::VProp(orvane::MiniGame* game_, std::shared_ptr<orvane::MiniGameTheme> theme_)
    : game(game_), theme(std::move(theme_)) {}

VProp::~VProp() {
    // The slots capture this, and the prop can outlive the view.
    cleanup();
}

void VProp::build() {
    auto settings = theme->textSettingsDefault ? theme->textSettingsDefault->cloneSettings()
                                               : std::make_shared<orvane::TextSettings>();
    settings->setSize(NAME_SIZE);
    settings->height = NAME_HEIGHT;
    settings->setHorizontalAlign("left");
    vname = theme->createText(settings);
    vname->setHeight(NAME_HEIGHT);
    addChild(vname);
    vcontrol = createVControl();
    if (vcontrol) {
        vcontrol->setY(NAME_HEIGHT);
        addChild(vcontrol);
    }
}

std::shared_ptr<rt::DisplayObject> VProp::createVControl() {
    return theme->createTextInput(0, 0, false);
}

void VProp::setup(const std::shared_ptr<Prop>& shown) {
    // Must run before prop is replaced: the slot ids belong to the previous prop's signals and are
    // overwritten below.
    cleanup();
    prop = shown;
    newLine = prop->newLine || alwaysNewLine();
    setSlot_ = prop->signalSet.add([this] { updateDisplay(); });
    inputSlot_ = prop->signalInput.add([this] { updateDisplay(); });
    updateDisplay();
}

void VProp::cleanup() {
    if (prop) {
        prop->signalSet.remove(setSlot_);
        prop->signalInput.remove(inputSlot_);
    }
    setSlot_ = inputSlot_ = 0;
}

void VProp::updateDisplay() {
    if (!prop)
        return;
    setVisible(prop->visible);
    vname->setText(prop->displayName.empty() ? prop->name : prop->displayName);
}

void VProp::dispatchInput() {
    if (prop)
        prop->signalInput.dispatch();
}

void VProp::setW(double value) {
    Container::setW(value);
    Container::setWidth(*vname, value);
    if (vcontrol)
        Container::setWidth(*vcontrol, value);
}

void VProp::setH(double value) {
    Container::setH(value);
    // The name line's share comes off first; a height of 20 would give -10, so the control gets 0.
    if (vcontrol)
        Container::setHeight(*vcontrol, std::max(0.0, value - NAME_HEIGHT));
}

void VProp::dispose() {
    cleanup();
    prop.reset();
    Container::dispose();
}

} // namespace utils
