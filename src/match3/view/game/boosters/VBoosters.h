// The row of in-level booster buttons under the board: the player's boosters allowed on the
// level and usable in play, left to right in the collection's order, `spacing.gap` apart.
#pragma once

#include "match3/view/game/VGameContainer.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>
#include <vector>

namespace match3 {

class Booster;
class Collection;
class VBooster;

class VBoosters : public VGameContainer {
public:
    explicit VBoosters(CGameRun& crun);

    Collection* boosters = nullptr;
    orvane::Spacing spacing;
    std::vector<std::shared_ptr<VBooster>> vboosters;

    using VGameContainer::setup;
    // Builds the row once from the collection.
    void setup(Collection& collection);
    // At the right of the last one, the gap between them.
    void addVBooster(const std::shared_ptr<VBooster>& vbooster);
    // The first button of a booster of the same type; none.
    VBooster* getVBooster(const Booster& booster) const;
};

} // namespace match3
