// What the app controller asks of its tutorial controller beside what a level run asks: the
// first-task tutorial once the boot is ready, and the booster tutorial over a level's preview. The tutorial scripts
// implement it; NullCTutorialScripts stands in.
#pragma once

#include "match3/controller/game/seams/ICTutorial.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace match3 {

class Level;

class ICTutorialScripts : public ICTutorial {
public:
    // Once the boot is ready: the first-start introduction when it is due; fulfilled with true
    // otherwise.
    virtual orvane::Promise<bool> checkTask() = 0;
    // Once a level's preview is on screen: may walk the player through switching on a booster.
    virtual orvane::Promise<void> boostersCheckBefore(std::shared_ptr<Level>) {
        return orvane::Promise<void>::resolvedWith();
    }
    virtual void dispose() {}
};

} // namespace match3
