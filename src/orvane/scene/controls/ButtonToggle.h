// A check-box button: its icon shows a ticked or an unticked texture and a tap flips it, also
// while disabled (only the click handler waits for the button to be enabled).
#pragma once

#include "orvane/scene/controls/Button.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>

namespace orvane {

class ButtonToggle : public Button {
public:
    ButtonToggle(std::shared_ptr<rt::Texture> textureUnchecked, std::shared_ptr<rt::Texture> textureChecked);

    // An equal value does nothing; otherwise icon and label follow and signalChanged is dispatched.
    void setSelected(bool v) override;

    std::shared_ptr<rt::Texture> textureChecked;
    std::shared_ptr<rt::Texture> textureUnchecked;
    rt::Signal<> signalToggled;
    rt::Signal<> signalChanged;
    // Used only when both are non-empty.
    std::string textSelected;
    std::string textUnSelected;

    // setup's table: the base's entries and this widget's own fields.
    static const SetterTable<ButtonToggle>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    void onClick() override;
};

} // namespace orvane
