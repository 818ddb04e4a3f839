// An offer or a credit of one booster kind: how many, and the price in coins (0 for credits).
#pragma once

#include <memory>

namespace match3 {

class Booster;

class PackOfBoosters {
public:
    PackOfBoosters(std::shared_ptr<Booster> booster, unsigned quantity, double price = 0);

    std::shared_ptr<Booster> booster;
    unsigned quantity;
    double price;
};

} // namespace match3
