// A counted goal: a quantity to reach, fixed, taken from the board at the start ("all"), or
// what is still on the board at each idle ("dynamic").
#pragma once

#include "match3/model/game/objectives/ObjectiveFly.h"

#include <string_view>

namespace match3 {

class ObjectiveCollect : public ObjectiveFly {
public:
    static constexpr std::string_view MODE_FIXED = "fixed";
    static constexpr std::string_view MODE_ALL = "all";
    static constexpr std::string_view MODE_DYNAMIC = "dynamic";

    ObjectiveCollect(Game& game, std::string type);

    std::string mode{MODE_FIXED};
    unsigned quantity = 0;
    unsigned collected = 0;

    bool isDynamic() const { return mode == MODE_DYNAMIC; }
    // How many matching items are on the board.
    virtual unsigned getRemaining() const { return 0; }
    // One more counted, except in "dynamic" mode.
    void collect();

    void init() override;
    bool update() override;
    void check() override;
    std::string toString() const override;
    orvane::Value toJSON() const override;

protected:
    // mode and quantity of a document entry.
    void readCollect(const orvane::Value& json);
};

} // namespace match3
