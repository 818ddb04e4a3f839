// A value shown read-only.
#pragma once

#include "utils/model/props/Prop.h"

namespace utils {

class PropLabel : public Prop {
public:
    using Prop::Prop;
};

} // namespace utils
