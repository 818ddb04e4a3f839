// A goal that never succeeds: a level whose only goal it is plays on until quit.
#pragma once

#include "match3/model/game/objectives/Objective.h"

namespace match3 {

class CLevelBuilder;

class ObjectiveInfinite : public Objective {
public:
    static constexpr std::string_view TYPE = "infinite";

    explicit ObjectiveInfinite(Game& game) : Objective(game, std::string(TYPE)) {
        isLimit = true;
        isVisible = false;
    }
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder&, const orvane::Value&) {
        return std::make_shared<ObjectiveInfinite>(game);
    }
    bool checkIsPossible() override { return true; }
};

} // namespace match3
