// Replaces random eligible gems on the board by the gems of its list.
#pragma once

#include "match3/model/player/Booster.h"

#include <memory>
#include <string_view>
#include <vector>

namespace match3 {

class Gem;

class BoosterGems : public Booster {
public:
    static constexpr std::string_view TYPE = "gems";

    explicit BoosterGems(std::vector<std::shared_ptr<Gem>> gems);

    std::vector<std::shared_ptr<Gem>> gems;

    const char* className() const override { return "BoosterGems"; }
};

} // namespace match3
