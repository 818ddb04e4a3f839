// The base of the limits of a level: they can be extended and their rest spent.
#pragma once

#include "match3/model/game/objectives/Objective.h"

namespace match3 {

class ObjectiveLimit : public Objective {
public:
    ObjectiveLimit(Game& game, std::string type) : Objective(game, std::move(type)) { isLimit = true; }

    virtual void extend(unsigned /*quantity*/) {}
    // Takes up to `quantity` off the limit and answers how much was taken.
    virtual unsigned expend(unsigned quantity) { return quantity; }
};

} // namespace match3
