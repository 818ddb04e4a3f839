// A gem put on the board by a chest's booster, carrying that booster.
#pragma once

#include "match3/model/game/gems/spawns/Spawn.h"

namespace match3 {

class Booster;

class SpawnFromBooster : public Spawn {
public:
    SpawnFromBooster(std::shared_ptr<Gem> gem, Gem* spawnedBy, std::shared_ptr<Booster> booster)
        : Spawn(std::move(gem), spawnedBy), booster(std::move(booster)) {}

    std::shared_ptr<Booster> booster;

    const char* className() const override { return "SpawnFromBooster"; }
};

} // namespace match3
