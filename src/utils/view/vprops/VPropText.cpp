/*
 * Moves text between a field and its prop. Focus starts the wheel listener for number props; blur
 * stops it and calls dispatchInput, which stores the field's text and then signals. That signal
 * leads to updateDisplay, so the field ends up showing the prop's own form of what was typed.
 */
#include "utils/view/vprops/VPropText.h"

#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/text/Input.h"
#include "runtime/display/NativeMouseEvent.h"
#include "utils/model/props/Prop.h"
#include "utils/model/props/PropNumber.h"

namespace utils {

std::shared_ptr<rt::DisplayObject> VPropText::createVControl() {
    auto field = theme->createTextInput(0, 0, false);
    bindInput(field);
    return field;
}

void VPropText::bindInput(const std::shared_ptr<orvane::Input>& field) {
    input_ = field;
    field->signalFocus().add([this] {
        if (dynamic_cast<PropNumber*>(prop.get()))
            listenWheel(true);
        // Focus fires many times, and a second blur handler would commit twice on each blur.
        if (!blurBound_) {
            blurBound_ = true;
            if (auto i = input_.lock())
                i->signalBlur().add([this] {
                    listenWheel(false);
                    dispatchInput();
                });
        }
    });
}

std::shared_ptr<orvane::Input> VPropText::input() const {
    return input_.lock();
}

void VPropText::updateDisplay() {
    VProp::updateDisplay();
    if (auto i = input_.lock(); i && prop)
        i->setText(prop->str());
}

void VPropText::dispatchInput() {
    if (!prop)
        return;
    if (auto i = input_.lock())
        prop->setData(i->text());
    VProp::dispatchInput();
}

void VPropText::step(double delta) {
    if (!prop)
        return;
    // Data that is not a number counts as 0, so a step up gives 1. Only the sign of delta matters:
    // 5 with a delta of -3 becomes 4.
    const double now = prop->data().is_number() ? prop->data().get<double>() : 0;
    if (auto i = input_.lock())
        i->setText(valueText(now + (delta > 0 ? 1 : -1)));
    dispatchInput();
}

void VPropText::listenWheel(bool on) {
    orvane::OrvaneScene* scene = orvane::OrvaneScene::current();
    auto native = scene ? scene->nativeStage() : nullptr;
    // A wheelId_ of 0 means no listener, so repeated focus adds just one.
    if (on && !wheelId_ && native) {
        wheelId_ = native->addEventListener(rt::NativeMouseEvent::MOUSE_WHEEL, [this](rt::Event& e) {
            if (const auto* wheel = dynamic_cast<const rt::NativeMouseEvent*>(&e))
                step(wheel->delta());
        });
    } else if (!on && wheelId_) {
        if (native)
            native->removeEventListener(wheelId_);
        wheelId_ = 0;
    }
}

void VPropText::dispose() {
    // The listener sits on the native stage and captures this, so it must not outlast the view.
    listenWheel(false);
    VProp::dispose();
}

} // namespace utils
