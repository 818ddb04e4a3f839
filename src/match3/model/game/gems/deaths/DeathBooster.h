// The base of the hits by a booster.
#pragma once

#include "match3/model/game/gems/deaths/Death.h"

namespace match3 {

class Booster;

class DeathBooster : public Death {
public:
    DeathBooster(Gem& gem, std::shared_ptr<Booster> booster) : Death(gem), booster(std::move(booster)) {}

    std::shared_ptr<Booster> booster;

    const char* className() const override { return "DeathBooster"; }
};

} // namespace match3
