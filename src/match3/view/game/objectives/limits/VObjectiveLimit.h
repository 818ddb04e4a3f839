// The base of the move counter's item.
#pragma once

#include "match3/view/game/objectives/VObjective.h"

namespace match3 {

class VObjectiveLimit : public VObjective {
public:
    using VObjective::VObjective;
};

} // namespace match3
