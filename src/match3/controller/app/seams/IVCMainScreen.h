// What the app controller asks of the main view-controller beside what a level run asks: the main
// screen built and the track shown. The main screen implements it; NullVCMainScreen stands in.
#pragma once

#include "match3/controller/game/seams/IVCMain.h"

namespace match3 {

class IVCMainScreen : public IVCMain {
public:
    virtual void init() = 0;
    virtual void showTrack() = 0;
    virtual void dispose() {}
};

} // namespace match3
