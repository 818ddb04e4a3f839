// A button that shows the progress of its save: red "Saving..." while the click's promise runs,
// green "Saved..." for 500 ms once it resolves, then its caption back; at once on a failure.
#pragma once

#include "utils/view/vprops/VPropButton.h"

#include <cstdint>
#include <optional>

namespace rt {
class Quad;
}

namespace utils {

class VPropButtonSave : public VPropButton {
public:
    static constexpr std::uint32_t SAVING_COLOR = 13586512;
    static constexpr std::uint32_t SAVED_COLOR = 8963934;
    static constexpr double SAVED_MS = 500;

    orvane::Promise<void> press() override;
    // The colour laid over the button; none when untinted.
    std::optional<std::uint32_t> tint() const { return tint_; }

    void setW(double value) override;
    void setH(double value) override;

protected:
    friend class VProp;
    using VPropButton::VPropButton;

private:
    void setTint(std::optional<std::uint32_t> color);
    void sizeTint();

    std::optional<std::uint32_t> tint_;
    std::shared_ptr<rt::Quad> tintLayer_;
};

} // namespace utils
