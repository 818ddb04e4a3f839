// The stand-in for story content still to come: listed alone while no story task is open, never
// complete.
#pragma once

#include "match3/model/story/tasks/Task.h"

namespace match3 {

class TaskWIP : public Task {};

} // namespace match3
