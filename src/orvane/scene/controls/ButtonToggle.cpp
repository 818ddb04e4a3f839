/*
 * Keeps a button's icon, label and signals in step with its selected flag. A tap runs onClick,
 * which flips the flag through setSelected, so taps and calls from code share one path for the
 * visuals.
 */
#include "orvane/scene/controls/ButtonToggle.h"

#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"

namespace orvane {

ButtonToggle::ButtonToggle(std::shared_ptr<rt::Texture> unchecked, std::shared_ptr<rt::Texture> checked)
    : textureChecked(std::move(checked)), textureUnchecked(std::move(unchecked)) {
    // Without an unchecked texture no icon is made here.
    if (textureUnchecked)
        addIcon(std::make_shared<Image>(textureUnchecked));
}

void ButtonToggle::setSelected(bool v) {
    if (v == selected())
        return;
    Button::setSelected(v);
    if (auto image = iconImage()) {
        // A missing texture leaves the icon as it was.
        const auto& t = v ? textureChecked : textureUnchecked;
        if (t)
            image->setTexture(t); // keeps the measured size
    }
    if (label() && !textSelected.empty() && !textUnSelected.empty())
        setTextLabel(v ? textSelected : textUnSelected);
    signalChanged.dispatch();
}

void ButtonToggle::onClick() {
    // The flip comes first, so listeners of signalToggled already see the new state; signalChanged
    // has fired by then. A direct setSelected raises signalChanged alone.
    setSelected(!selected());
    signalToggled.dispatch();
    Button::onClick();
}

const SetterTable<ButtonToggle>& ButtonToggle::setters() {
    static const SetterTable<ButtonToggle> table = [] {
        SetterTable<ButtonToggle> t(Button::setters());
        t.field("textSelected", &ButtonToggle::textSelected).field("textUnSelected", &ButtonToggle::textUnSelected);
        return t;
    }();
    return table;
}

bool ButtonToggle::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
