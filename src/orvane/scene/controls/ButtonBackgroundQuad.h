// A button background of one flat colour per state.
#pragma once

#include "orvane/scene/controls/IButtonBackground.h"
#include "runtime/display/Quad.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

class ButtonBackgroundQuad : public rt::Quad, public IButtonBackground {
public:
    explicit ButtonBackgroundQuad(std::uint32_t colorUp = 0x00FF00, std::uint32_t colorDown = 0x00AA00,
                                  std::uint32_t colorDisabled = 0x55AA55, std::uint32_t colorSelected = 0x55FF00);

    // A state other than the four leaves the colour.
    void setState(std::string_view state) override;
    const std::string& state() const override { return state_; }
    std::shared_ptr<IButtonBackground> clone() const override;

    // Each setter shows the remembered state again.
    std::uint32_t up() const { return up_; }
    void setUp(std::uint32_t c) { recolor(up_, c); }
    std::uint32_t down() const { return down_; }
    void setDown(std::uint32_t c) { recolor(down_, c); }
    std::uint32_t disabled() const { return disabled_; }
    void setDisabled(std::uint32_t c) { recolor(disabled_, c); }
    std::uint32_t selected() const { return selected_; }
    void setSelected(std::uint32_t c) { recolor(selected_, c); }

private:
    // Stores a state's colour and shows the remembered state again.
    void recolor(std::uint32_t& slot, std::uint32_t c);

    std::uint32_t up_, down_, disabled_, selected_;
    std::string state_ = "up";
};

} // namespace orvane
