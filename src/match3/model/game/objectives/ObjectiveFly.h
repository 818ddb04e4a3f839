// The base of the goals whose counted items fly to their display in the objectives panel.
#pragma once

#include "match3/model/game/objectives/Objective.h"

namespace match3 {

class ObjectiveFly : public Objective {
public:
    using Objective::Objective;
};

} // namespace match3
