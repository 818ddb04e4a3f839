// A button's background: implemented by a display object, which redraws itself for a button state and is sized by
// its button.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class IButtonBackground {
public:
    virtual ~IButtonBackground() = default;

    virtual void setState(std::string_view state) = 0;
    virtual const std::string& state() const = 0;
    // An independent copy, in state "up".
    virtual std::shared_ptr<IButtonBackground> clone() const = 0;
};

} // namespace orvane
