/*
 * Builds a clickable sprite around a label that ignores the mouse, and runs the given handler on
 * clicks and taps until dispose takes the listeners off.
 */
#include "orvane/display/AlertButton.h"

#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/TouchEvent.h"

namespace orvane {

AlertButton::AlertButton(const std::string& text, const rt::classic::TextFormat& format, std::function<void()> click)
    : label_(std::make_shared<rt::classic::TextField>()), text_(text), click_(std::move(click)) {
    label_->setSelectable(false);
    label_->setMouseEnabled(false);
    label_->setDefaultTextFormat(format);
    label_->setText(text);
    addChild(label_);
    setButtonMode(true);
    setUseHandCursor(true);
    // Keeps the label from becoming the target of a press, so the button itself receives it.
    setMouseChildren(false);
    // A finger on a touch screen brings no click: its tap counts as one.
    const auto pressed = [this](rt::Event&) {
        // An empty handler is allowed; the press then does nothing.
        if (click_) {
            auto run = click_; // the handler may dispose the button
            run();
        }
    };
    clickListener_ = addEventListener(rt::classic::MouseEvent::CLICK, pressed);
    tapListener_ = addEventListener(rt::classic::TouchEvent::TOUCH_TAP, pressed);
}

AlertButton::~AlertButton() = default;

void AlertButton::dispose() {
    if (clickListener_)
        removeEventListener(clickListener_);
    if (tapListener_)
        removeEventListener(tapListener_);
    // Zero stands for no listener, so a second dispose removes nothing.
    clickListener_ = tapListener_ = 0;
}

} // namespace orvane
