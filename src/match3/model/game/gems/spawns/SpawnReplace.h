// A gem appearing in place of another; the views play an appearance for it.
#pragma once

#include "match3/model/game/gems/spawns/Spawn.h"

namespace match3 {

class SpawnReplace : public Spawn {
public:
    SpawnReplace(std::shared_ptr<Gem> gem, Gem* spawnedBy) : Spawn(std::move(gem), spawnedBy) {}

    const char* className() const override { return "SpawnReplace"; }
};

} // namespace match3
