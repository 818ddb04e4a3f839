// The base of the short board animations the game screen keeps in pools: not displayed itself, it
// owns at most one display object, made once at its first use. The screen adds that display to
// the board's foreground when the animation is on the grid, else to its own animations layer.
#pragma once

#include "runtime/tween/Animatable.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class CGameRun;
class VGame;
class VGrid;

class VAnimation {
public:
    VAnimation() = default;
    virtual ~VAnimation() = default;
    VAnimation(const VAnimation&) = delete;
    VAnimation& operator=(const VAnimation&) = delete;

    // Unset until the first use.
    CGameRun* crun = nullptr;
    VGame* vgame = nullptr;
    VGrid* vgrid = nullptr;
    bool isOnGrid = true;
    std::shared_ptr<rt::DisplayObject> display;

    // Keeps the run, its game screen and board view, then makes the display. Once per object.
    virtual void init(CGameRun& run, VGame* screen);
    virtual std::shared_ptr<rt::DisplayObject> createDisplay() { return nullptr; }
    // Undoes what a play changed on the display, on the way back to the pool.
    virtual void cleanup() {}
    // None when nothing plays.
    virtual std::shared_ptr<rt::Animatable> play() { return nullptr; }
};

} // namespace match3
