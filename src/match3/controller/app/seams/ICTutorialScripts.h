// What the app controller asks of its tutorial controller beside what a level run asks: the
// first-task tutorial once the boot is ready. The tutorial scripts implement it;
// NullCTutorialScripts stands in.
#pragma once

#include "match3/controller/game/seams/ICTutorial.h"

namespace match3 {

class ICTutorialScripts : public ICTutorial {
public:
    virtual void checkTask() = 0;
    virtual void dispose() {}
};

} // namespace match3
