// A gem put in place of another with no appearance: a wrapper's inner gem, an end-of-level power.
#pragma once

#include "match3/model/game/gems/spawns/Spawn.h"

namespace match3 {

class SpawnReplaceImmediate : public Spawn {
public:
    SpawnReplaceImmediate(std::shared_ptr<Gem> gem, Gem* spawnedBy) : Spawn(std::move(gem), spawnedBy) {}

    const char* className() const override { return "SpawnReplaceImmediate"; }
};

} // namespace match3
