// A text: the empty text is stored as null, and anything that counts as false shows as the empty text.
#pragma once

#include "utils/model/props/Prop.h"

namespace utils {

class PropText : public Prop {
public:
    explicit PropText(std::string name = {}, orvane::Value text = nullptr);

    // Shown as a multi-line text area.
    bool isTextArea = false;
};

} // namespace utils
