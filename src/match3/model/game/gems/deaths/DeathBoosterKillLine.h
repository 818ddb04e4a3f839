// A booster destroying a row or a column.
#pragma once

#include "match3/model/game/gems/deaths/DeathBooster.h"

namespace match3 {

class DeathBoosterKillLine : public DeathBooster {
public:
    DeathBoosterKillLine(Gem& gem, std::shared_ptr<Booster> booster) : DeathBooster(gem, std::move(booster)) {}

    const char* className() const override { return "DeathBoosterKillLine"; }
};

} // namespace match3
