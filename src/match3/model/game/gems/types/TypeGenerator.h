// An immortal piece that, every `triggers` hits, turns up to `amount` ordinary gems of the
// whole board into copies of its generated gem.
#pragma once

#include "match3/model/game/gems/types/TypeUnderlying.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeGenerator : public TypeUnderlying {
public:
    static constexpr std::string_view TYPE = "generator";

    TypeGenerator(std::shared_ptr<Gem> generated, std::string variant = {}, unsigned amount = 3, unsigned triggers = 3);

    // `generation`: {`gem`, `amount` (absent or 0: 3), `triggers` (absent or 0: 3)}, and `variant`.
    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    unsigned triggers;
    unsigned amount;
    std::shared_ptr<Gem> generated;
    int counter = 0;

    // Counts the hit.
    void onDamaged(BoardRun& crun, Gem& gem) override;
    // Converts once the count reaches `triggers`, and starts counting again.
    void onDeath(BoardRun& crun, Gem& gem) override;

    const char* className() const override { return "TypeGenerator"; }
    orvane::Value toJSON(const Gem& gem) const override;
};

} // namespace match3
