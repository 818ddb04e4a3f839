// A toggle: a value button whose press flips the value. Only the text "true" reads as true; any
// other input reads as its truthiness.
#pragma once

#include "utils/model/props/PropButton.h"

namespace utils {

class PropBoolean : public PropButton {
public:
    explicit PropBoolean(std::string name = {}, bool value = false);
};

} // namespace utils
