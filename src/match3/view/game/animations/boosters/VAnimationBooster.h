// The base of the animations around a booster's use: its prompt begin and cancel, and what plays
// before and after its effect. Its display goes to the game screen's animation layer, above the
// board and below the HUD. The base plays nothing.
#pragma once

#include "match3/view/game/animations/VAnimation.h"
#include "runtime/display/Point.h"

#include <memory>

namespace match3 {

class Booster;
class Cell;

class VAnimationBooster : public VAnimation {
public:
    VAnimationBooster();

    std::shared_ptr<Booster> booster;

    virtual void setup(std::shared_ptr<Booster> used);

    // Each returns none when nothing plays; from is where the booster comes from, or none.
    virtual std::shared_ptr<rt::Animatable> playPromptBegin(Cell* cell);
    virtual std::shared_ptr<rt::Animatable> playPromptCancel();
    virtual std::shared_ptr<rt::Animatable> playBeforeUse(Cell* cell, rt::DisplayObject* from);
    virtual std::shared_ptr<rt::Animatable> playAfterUse(rt::DisplayObject* from);

    // The cell's centre in the game screen's coordinates.
    rt::Point toGridPoint(int gridX, int gridY) const;

protected:
    // The game screen's size now.
    double screenW() const;
    double screenH() const;
};

} // namespace match3
