// A text field: the typed text is committed when the field loses focus. While a number field has
// focus, each wheel turn anywhere steps its value by 1 and commits at once.
#pragma once

#include "utils/view/vprops/VProp.h"

namespace orvane {
class Input;
}

namespace utils {

class VPropText : public VProp {
public:
    std::shared_ptr<orvane::Input> input() const;

    void updateDisplay() override;
    // The field's text into the prop, then its signalInput.
    void dispatchInput() override;
    // One wheel step: up for a positive delta, else down.
    void step(double delta);
    void dispose() override;

protected:
    friend class VProp;
    using VProp::VProp;
    std::shared_ptr<rt::DisplayObject> createVControl() override;
    // Binds focus, blur and the wheel to the input the control is or holds.
    void bindInput(const std::shared_ptr<orvane::Input>& input);

private:
    void listenWheel(bool on);

    std::weak_ptr<orvane::Input> input_;
    std::uint64_t wheelId_ = 0;
    bool blurBound_ = false;
};

} // namespace utils
