// An ordinary gem a generator turns into a copy of its generated gem.
#pragma once

#include "match3/model/game/gems/deaths/Death.h"

namespace match3 {

class DeathReplacedBy : public Death {
public:
    DeathReplacedBy(Gem& gem, Gem* replacedBy, std::shared_ptr<Gem> replacedWith)
        : Death(gem), replacedBy(weakOf(replacedBy)), replacedWith(std::move(replacedWith)) {}

    // The generator.
    std::weak_ptr<Gem> replacedBy;
    // The new gem.
    std::shared_ptr<Gem> replacedWith;

    const char* className() const override { return "DeathReplacedBy"; }
};

} // namespace match3
