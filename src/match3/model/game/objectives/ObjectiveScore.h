// The level's score: every scoring death adds to it, multiplied by the combo count, and three
// thresholds grade it in stars.
#pragma once

#include "match3/model/game/objectives/Objective.h"

#include <array>
#include <cstdint>

namespace match3 {

class CLevelBuilder;

class ObjectiveScore : public Objective {
public:
    static constexpr std::string_view TYPE = "score";

    ObjectiveScore(Game& game, std::array<std::uint32_t, 3> scores = {0, 0, 0});
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);

    std::array<std::uint32_t, 3> scores;
    std::uint32_t scoreMin() const { return scores[0]; }
    std::uint32_t scoreMax() const { return scores[2]; }

    // The leading thresholds reached.
    unsigned getStars(double score) const;

    bool onDeath(Cell& cell) override;
    void check() override;
    void addObjectiveScores(const std::vector<Cell*>& cells, const Cell* from) override;
    bool checkIsPossible() override { return true; }
    orvane::Value toJSON() const override;

protected:
    ObjectiveScore(Game& game, std::string type, std::array<std::uint32_t, 3> scores);
    static std::array<std::uint32_t, 3> readScores(const orvane::Value& json);
};

} // namespace match3
