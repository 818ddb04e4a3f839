/*
 * Looks a booster up by scanning the list in order and skipping null entries; no match gives null.
 */
#include "match3/model/player/Collection.h"

#include "match3/model/player/Booster.h"

namespace match3 {

std::shared_ptr<Booster> Collection::getBooster(std::string_view type) const {
    for (const auto& booster : all)
        if (booster && booster->type == type)
            return booster;
    return nullptr;
}

} // namespace match3
