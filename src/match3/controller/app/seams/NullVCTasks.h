// The task list of an app without one.
#pragma once

#include "match3/controller/app/seams/IVCTasks.h"

namespace match3 {

class NullVCTasks : public IVCTasks {};

} // namespace match3
