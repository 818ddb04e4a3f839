// A score that grades stars but never decides the level and weights no cell.
#pragma once

#include "match3/model/game/objectives/ObjectiveScore.h"

namespace match3 {

class ObjectiveScoreOptional : public ObjectiveScore {
public:
    static constexpr std::string_view TYPE = "scoreOptional";

    explicit ObjectiveScoreOptional(Game& game, std::array<std::uint32_t, 3> scores = {0, 0, 0});
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);

    void addObjectiveScores(const std::vector<Cell*>&, const Cell*) override {}
};

} // namespace match3
