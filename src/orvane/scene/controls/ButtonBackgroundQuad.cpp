/*
 * Paints a button as a plain quad whose colour follows the state; the state's name is remembered
 * so that a changed colour can be applied at once.
 */
#include "orvane/scene/controls/ButtonBackgroundQuad.h"

namespace orvane {

ButtonBackgroundQuad::ButtonBackgroundQuad(std::uint32_t colorUp, std::uint32_t colorDown, std::uint32_t colorDisabled,
                                           std::uint32_t colorSelected)
    : rt::Quad(1, 1, colorUp), up_(colorUp), down_(colorDown), disabled_(colorDisabled), selected_(colorSelected) {}

void ButtonBackgroundQuad::setState(std::string_view state) {
    state_ = std::string(state);
    if (state == "up")
        setColor(up_);
    else if (state == "down")
        setColor(down_);
    else if (state == "selected")
        setColor(selected_);
    else if (state == "disabled")
        setColor(disabled_);
}

// The copy takes the four colours only and starts 1 by 1 in the up state.
std::shared_ptr<IButtonBackground> ButtonBackgroundQuad::clone() const {
    return std::make_shared<ButtonBackgroundQuad>(up_, down_, disabled_, selected_);
}

// slot is one of this object's own colour fields, so it must be written before setState reads it.
void ButtonBackgroundQuad::recolor(std::uint32_t& slot, std::uint32_t c) {
    slot = c;
    setState(state_);
}

} // namespace orvane
