/*
 * Keeps a label in step with a ticking property's lives through one slot on its signal. The slot
 * is added in setup, after the drawing, and dropped by cleanup or the destructor.
 */
#include "match3/view/game/gems/properties/VPropertyTicking.h"

#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/text/Text.h"

#include <string>

namespace match3 {

VPropertyTicking::~VPropertyTicking() {
    // The slot captures a bare this, so it must not outlive the view, even one that was never
    // cleaned up.
    unsubscribe();
}

void VPropertyTicking::keep(const std::shared_ptr<Property>& p) {
    // A property of another kind gives null, and setup then stops after drawing.
    property = std::dynamic_pointer_cast<PropertyTicking>(p);
}

void VPropertyTicking::setup(const std::shared_ptr<Property>& p) {
    VProperty::setup(p);
    if (!property)
        return;
    unsubscribe();
    slot_ = property->signalLivesChanged.add([this] { updateLabel(); });
    subscribed_ = true;
    // The signal reports changes, so the first number is written by hand.
    updateLabel();
}

void VPropertyTicking::updateLabel() {
    if (label && property)
        label->setText(std::to_string(property->lives));
}

std::shared_ptr<orvane::Text> VPropertyTicking::createText() const {
    if (theme)
        return theme->createText();
    return std::make_shared<orvane::Text>(50, 50);
}

// Clearing the flag makes a second call do nothing, as when the destructor follows cleanup.
void VPropertyTicking::unsubscribe() {
    if (subscribed_ && property)
        property->signalLivesChanged.remove(slot_);
    subscribed_ = false;
}

void VPropertyTicking::cleanup() {
    unsubscribe();
    VProperty::cleanup();
}

} // namespace match3
