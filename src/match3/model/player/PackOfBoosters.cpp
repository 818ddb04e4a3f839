/*
 * Shares ownership of the booster and stores the quantity and price as given.
 */
#include "match3/model/player/PackOfBoosters.h"

#include "match3/model/player/Booster.h"

namespace match3 {

PackOfBoosters::PackOfBoosters(std::shared_ptr<Booster> booster, unsigned quantity, double price)
    : booster(std::move(booster)), quantity(quantity), price(price) {}

} // namespace match3
