// An action button. A value button shows the formatted value as its caption under a name line; a
// plain one shows its name as the caption.
#pragma once

#include "orvane/promise/Promise.h"
#include "utils/model/props/Prop.h"

namespace utils {

class PropButton : public Prop {
public:
    // Called on a press; an invalid promise means the action is already over.
    using Click = std::function<orvane::Promise<void>()>;

    explicit PropButton(std::string name, bool isValue = false, orvane::Value data = nullptr, Click click = nullptr)
        : Prop(std::move(name), std::move(data)), isValue(isValue), click(std::move(click)) {}

    bool isValue;
    Click click;
};

} // namespace utils
