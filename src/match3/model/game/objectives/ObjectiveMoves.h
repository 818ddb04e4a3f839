// The move limit: the level fails once no move is left.
#pragma once

#include "match3/model/game/objectives/ObjectiveLimit.h"

#include <cstdint>

namespace match3 {

class CLevelBuilder;

class ObjectiveMoves : public ObjectiveLimit {
public:
    static constexpr std::string_view TYPE = "moves";

    explicit ObjectiveMoves(Game& game, std::int32_t moves = 0);
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);

    std::int32_t moves;

    bool canMove() const override { return moves > 0; }
    bool onMove() override;
    void check() override;
    // More moves, and no longer failed.
    void extend(unsigned quantity) override;
    unsigned expend(unsigned quantity) override;
    bool checkIsPossible() override { return true; }
    orvane::Value toJSON() const override;
};

} // namespace match3
