// What the app controller asks of the main view-controller beside what a level run asks: the main
// screen built, the track shown and its HUD. The main screen implements it; NullVCMainScreen stands
// in.
#pragma once

#include "match3/controller/game/seams/IVCMain.h"

namespace match3 {

class IVUI;

class IVCMainScreen : public IVCMain {
public:
    virtual void init() = 0;
    virtual void showTrack() = 0;
    // The HUD; none before the main screen has made it, and none in a headless app.
    virtual IVUI* vui() { return nullptr; }
    virtual void dispose() {}
};

} // namespace match3
