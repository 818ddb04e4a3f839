// A copy of a generator's gem in place of an ordinary gem it converts.
#pragma once

#include "match3/model/game/gems/spawns/Spawn.h"

namespace match3 {

class SpawnFromGenerator : public Spawn {
public:
    SpawnFromGenerator(std::shared_ptr<Gem> gem, Gem* spawnedBy) : Spawn(std::move(gem), spawnedBy) {}

    const char* className() const override { return "SpawnFromGenerator"; }
};

} // namespace match3
