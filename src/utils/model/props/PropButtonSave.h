// A button whose view shows the progress of the promise its click returns.
#pragma once

#include "utils/model/props/PropButton.h"

namespace utils {

class PropButtonSave : public PropButton {
public:
    using PropButton::PropButton;
};

} // namespace utils
