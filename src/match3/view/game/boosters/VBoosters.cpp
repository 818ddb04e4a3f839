/*
 * Filters a collection of boosters down to those usable on the current level and appends a button
 * for each to a row. The button comes from the run's booster view-controller, and lookup later
 * goes by booster type.
 */
#include "match3/view/game/boosters/VBoosters.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/view/player/VBooster.h"
#include "match3/viewcontroller/game/boosters/VCBoosters.h"

namespace match3 {

VBoosters::VBoosters(CGameRun& crun) : VGameContainer(crun) {
    spacing.gap = 10;
}

void VBoosters::setup(Collection& collection) {
    boosters = &collection;
    auto* vc = dynamic_cast<VCBoosters*>(crun->vcboosters.get());
    const Level* level = crun->game ? crun->game->level.get() : nullptr;
    // Without a suitable view-controller or a level the row stays empty, though the collection is
    // already recorded.
    if (!vc || !level)
        return;
    for (const auto& booster : collection.all)
        if (booster && booster->isInGame() && DataBoosters::isAllowedOnLevel(*booster, *level))
            if (auto button = vc->createVBooster(booster))
                addVBooster(button);
}

// Reads the last button's width at this moment, so a button needs its final width before the next
// is added. After one at 110 that is 100 wide, the next stands at 110 + 100 + 10 = 220.
void VBoosters::addVBooster(const std::shared_ptr<VBooster>& vbooster) {
    double x = 0;
    if (!vboosters.empty()) {
        const VBooster& last = *vboosters.back();
        x = last.x() + orvane::Container::getWidth(last) + spacing.gap;
    }
    vbooster->setX(x);
    addChild(vbooster);
    vboosters.push_back(vbooster);
}

VBooster* VBoosters::getVBooster(const Booster& booster) const {
    for (const auto& button : vboosters)
        if (button->booster && button->booster->type == booster.type)
            return button.get();
    return nullptr;
}

} // namespace match3
