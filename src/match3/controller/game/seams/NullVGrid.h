// The grid view of a headless run: pans happen at once.
#pragma once

#include "match3/controller/game/seams/IVGrid.h"

namespace match3 {

class NullVGrid : public IVGrid {
public:
    std::shared_ptr<rt::Animatable> centerAt(double, double, double = 1) override { return nullptr; }
};

} // namespace match3
