// What the app controller asks of the main view-controller beside what a level run asks: the main
// screen built, the track shown, its HUD and the story's overlay shown and hidden. The main screen implements it;
// NullVCMainScreen stands in.
#pragma once

#include "match3/controller/game/seams/IVCMain.h"

#include <memory>

namespace match3 {

class IVGame;
class IVUI;

class IVCMainScreen : public IVCMain {
public:
    virtual void init() = 0;
    virtual void showTrack() = 0;
    // The run's board view in place of the track, the HUD and the dialogue overlay.
    virtual orvane::Promise<void> showGame(std::shared_ptr<IVGame>) { return orvane::Promise<void>::resolvedWith(); }
    // The HUD; none before the main screen has made it, and none in a headless app.
    virtual IVUI* vui() { return nullptr; }
    // The HUD out, then the story's dialogue overlay in; and back.
    virtual orvane::Promise<void> showDialogue() { return orvane::Promise<void>::resolvedWith(); }
    virtual orvane::Promise<void> hideDialogue() { return orvane::Promise<void>::resolvedWith(); }
    virtual void dispose() {}
};

} // namespace match3
