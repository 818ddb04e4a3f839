// The tutorial's view of a headless board: empty zones, no objective or booster item.
#pragma once

#include "match3/controller/game/seams/IVGameTutorial.h"

namespace match3 {

class NullVGameTutorial : public IVGameTutorial {
public:
    rt::Rectangle getTutorialZone(double, double, double, double) const override { return {}; }
    std::shared_ptr<rt::DisplayObject> getTutorialObjective(const Objective&) const override { return nullptr; }
    std::shared_ptr<rt::DisplayObject> getTutorialBooster(const Booster&) const override { return nullptr; }
};

} // namespace match3
