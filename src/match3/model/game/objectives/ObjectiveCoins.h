// The coins earned in the level: a base amount and the coins of the power gems that die.
#pragma once

#include "match3/model/game/objectives/ObjectiveFly.h"

namespace match3 {

class ObjectiveCoins : public ObjectiveFly {
public:
    static constexpr std::string_view TYPE = "coins";

    explicit ObjectiveCoins(Game& game);

    unsigned coins = 50;
    bool enabled = true;

    bool onDeath(Cell& cell) override;
    bool checkIsPossible() override { return true; }
};

} // namespace match3
