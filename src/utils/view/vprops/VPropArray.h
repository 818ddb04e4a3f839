// A list editor: one button per value (a press asks "Delete ?" and removes it), then a text field
// 200 wide and an "Add" button. An empty candidate or one already listed changes nothing. With
// suggestions, an auto-complete list shows in the display's root so the panel does not clip it.
#pragma once

#include "orvane/promise/Promise.h"
#include "utils/view/vprops/VProp.h"

#include <vector>

namespace orvane {
class Button;
class Input;
class InputAutoComplete;
} // namespace orvane

namespace utils {

class VPropArray : public VProp {
public:
    static constexpr int INPUT_WIDTH = 200;
    static constexpr int GAP = 10;

    void setup(const std::shared_ptr<Prop>& shown) override;
    using VProp::setup;
    void updateDisplay() override;

    // Adds the candidate (the input's text when null); false when nothing changed.
    bool addValue(const orvane::Value& candidate = nullptr);
    // Asks, then removes the value; resolves once answered.
    orvane::Promise<void> removeValue(const orvane::Value& value);

    std::shared_ptr<orvane::Input> input;
    std::shared_ptr<orvane::Button> addButton;
    std::vector<std::shared_ptr<orvane::Button>> valueButtons;
    std::shared_ptr<orvane::InputAutoComplete> autocomplete;

    void setW(double value) override;
    void setH(double value) override;
    void dispose() override;

protected:
    friend class VProp;
    using VProp::VProp;
    std::shared_ptr<rt::DisplayObject> createVControl() override;

private:
    void layoutControl();
};

} // namespace utils
