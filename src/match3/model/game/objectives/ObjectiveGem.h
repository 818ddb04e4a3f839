// Collect gems like a template gem: same match, and its power and properties when it has any.
#pragma once

#include "match3/model/game/objectives/ObjectiveCollect.h"

#include <memory>

namespace match3 {

class CLevelBuilder;
class Gem;

class ObjectiveGem : public ObjectiveCollect {
public:
    static constexpr std::string_view TYPE = "gem";

    ObjectiveGem(Game& game, std::shared_ptr<Gem> gem);
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);

    std::shared_ptr<Gem> gem;

    bool isObjectiveGem(const Gem& g) const;
    // The gem, or one it respawns as, counts.
    bool isEligibleGem(const Gem& g) const;

    unsigned getRemaining() const override;
    bool onDeath(Cell& cell) override;
    void addObjectiveScores(const std::vector<Cell*>& cells, const Cell* from) override;
    bool checkIsPossible() override;
    std::string toString() const override;
    orvane::Value toJSON() const override;

protected:
    ObjectiveGem(Game& game, std::string type, std::shared_ptr<Gem> gem);
    const std::string& goalMatch() const;
};

} // namespace match3
