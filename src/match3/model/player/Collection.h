// The player's boosters, in the order of the booster buttons.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace match3 {

class Booster;

class Collection {
public:
    std::vector<std::shared_ptr<Booster>> all;

    // The first booster of that type key, or null.
    std::shared_ptr<Booster> getBooster(std::string_view type) const;
};

} // namespace match3
