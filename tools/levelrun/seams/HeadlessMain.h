// The app controller of the level runner: the null one, with packs credited without payment so
// that a continue offer can be taken.
#pragma once

#include "levelrun/seams/FreePlayerBoosters.h"
#include "match3/controller/game/seams/NullCMain.h"

namespace levelrun {

class HeadlessMain : public match3::NullCMain {
public:
    match3::ICPlayerBoosters& cboosters() override { return boosters_; }

private:
    FreePlayerBoosters boosters_;
};

} // namespace levelrun
