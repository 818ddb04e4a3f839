// A button: a value button shows the formatted value under its name line, a plain one its name and
// no name line. A press calls the prop's click; a promise it returns keeps the button disabled
// until it settles (within the toolkit's upper limit), and it stays disabled 50 ms at least.
#pragma once

#include "orvane/promise/Promise.h"
#include "utils/view/vprops/VProp.h"

namespace orvane {
class Button;
}

namespace utils {

class VPropButton : public VProp {
public:
    static constexpr int MIN_DISABLED_MS = 50;

    std::shared_ptr<orvane::Button> button() const;
    void updateDisplay() override;
    // What a press does; the button waits for the promise it returns.
    virtual orvane::Promise<void> press();

    void setW(double value) override;
    void setH(double value) override;

protected:
    friend class VProp;
    using VProp::VProp;
    std::shared_ptr<rt::DisplayObject> createVControl() override;
    // The button fills the view when it has no name line.
    void place();
};

} // namespace utils
