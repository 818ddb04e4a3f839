// What a level run uses of the app controller: the tutorial, the player's boosters and the
// main view-controller.
#pragma once

namespace match3 {

class Collection;
class ICPlayerBoosters;
class ICTutorial;
class IVCMain;

class ICMain {
public:
    virtual ~ICMain() = default;

    virtual ICTutorial& ctutorial() = 0;
    virtual ICPlayerBoosters& cboosters() = 0;
    // The player's boosters (player.boosters).
    virtual Collection& playerBoosters() = 0;
    virtual IVCMain& vcmain() = 0;
};

} // namespace match3
