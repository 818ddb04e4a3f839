// The coin counter, made when a won level credits its coins: the credit's burst of coins, and one
// coin from every power gem that dies in the end-of-level bonus. Its text is the objective's coins
// less the coins still in the air.
#pragma once

#include "match3/view/game/objectives/VObjectiveFly.h"

#include <cstdint>

namespace orvane {
class IconLabel;
}

namespace match3 {

class ObjectiveCoins;

class VObjectiveCoins : public VObjectiveFly {
public:
    explicit VObjectiveCoins(CGameRun& crun);

    ObjectiveCoins* objectiveCoins = nullptr;
    std::shared_ptr<orvane::IconLabel> iconLabel;

    using VObjectiveFly::setup;
    void setup(const VObjectiveData& data) override;
    // One coin from the dying power gem on the cell.
    std::shared_ptr<rt::Animatable> playCollect(Cell& cell) override;
    // The credit: a cloud of coins from the stage point to the icon while the text counts up
    // from 0 to the objective's coins.
    std::shared_ptr<rt::Timeline> playIntialCollect(const rt::Point& from, std::uint32_t quantity);

protected:
    void addDisplay() override;
    // A coin of the theme's, a cyan square without a theme.
    std::shared_ptr<rt::DisplayObject> createCoin();
};

} // namespace match3
