// A booster destroying one chosen gem.
#pragma once

#include "match3/model/game/gems/deaths/DeathBooster.h"

namespace match3 {

class DeathBoosterKillOne : public DeathBooster {
public:
    DeathBoosterKillOne(Gem& gem, std::shared_ptr<Booster> booster) : DeathBooster(gem, std::move(booster)) {}

    const char* className() const override { return "DeathBoosterKillOne"; }
};

} // namespace match3
