// The app controller of a headless run: null tutorial, shop and views, and the player's booster
// collection (empty until filled).
#pragma once

#include "match3/controller/game/seams/ICMain.h"
#include "match3/controller/game/seams/NullCPlayerBoosters.h"
#include "match3/controller/game/seams/NullCTutorial.h"
#include "match3/controller/game/seams/NullVCMain.h"
#include "match3/model/player/Collection.h"

namespace match3 {

class NullCMain : public ICMain {
public:
    ICTutorial& ctutorial() override { return tutorial_; }
    ICPlayerBoosters& cboosters() override { return boosters_; }
    Collection& playerBoosters() override { return collection_; }
    IVCMain& vcmain() override { return vcmain_; }

private:
    NullCTutorial tutorial_;
    NullCPlayerBoosters boosters_;
    Collection collection_;
    NullVCMain vcmain_;
};

} // namespace match3
