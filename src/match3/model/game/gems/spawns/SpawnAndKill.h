// A power gem that goes off as soon as it has appeared: combined powers, colour-bomb victims.
#pragma once

#include "match3/model/game/gems/spawns/Spawn.h"

namespace match3 {

class SpawnAndKill : public Spawn {
public:
    SpawnAndKill(std::shared_ptr<Gem> gem, Gem* spawnedBy = nullptr) : Spawn(std::move(gem), spawnedBy) {}

    const char* className() const override { return "SpawnAndKill"; }
};

} // namespace match3
