// The power view-controller of a headless run.
#pragma once

#include "match3/controller/game/seams/IVCProperties.h"

namespace match3 {

class NullVCProperties : public IVCProperties {
public:
    using IVCProperties::IVCProperties;
};

} // namespace match3
