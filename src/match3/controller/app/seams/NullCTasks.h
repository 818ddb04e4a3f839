// The tasks of an app without them: no list to build.
#pragma once

#include "match3/controller/app/seams/ICTasks.h"

namespace match3 {

class NullCTasks : public ICTasks {
public:
    void initTasks() override {}
};

} // namespace match3
