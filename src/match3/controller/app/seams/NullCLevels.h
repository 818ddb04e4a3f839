// The levels of an app without the level flow: nothing to set up.
#pragma once

#include "match3/controller/app/seams/ICLevels.h"

namespace match3 {

class NullCLevels : public ICLevels {
public:
    void initLevels() override {}
};

} // namespace match3
