// The view of a cell's layer: the model layer it shows and the display it hands to the layer
// stack, which puts it at its cell's centre (none in a view that draws nothing). Its scale tweens
// all return to the scale the display had when it was made.
#pragma once

#include "match3/view/game/VGameItem.h"
#include "match3/view/game/grids/IVGridElement.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Grid;
class Layer;

class VLayer : public VGameItem, public IVGridElement {
public:
    using VGameItem::VGameItem;

    // Keeps both, makes the display and takes its scale as the default.
    virtual void setup(std::shared_ptr<Layer> layer, Grid* grid);
    // A layer counts as always inside the viewport.
    void maskOn() override;
    void maskOff() override;
    // Grows from 0 in 0.3 s: the layer spread to its cell.
    virtual std::shared_ptr<rt::Animatable> playAdd();
    // 0.1 s to 0.8 of the default scale and 0.2 s back; the display is refreshed as it returns.
    virtual std::shared_ptr<rt::Animatable> playPeel();
    // Shrinks to 0 in 0.3 s.
    virtual std::shared_ptr<rt::Animatable> playDeath();

    std::shared_ptr<Layer> layer;
    Grid* grid = nullptr;
    std::shared_ptr<rt::DisplayObject> display;
    double defaultScale = 1;

protected:
    virtual std::shared_ptr<rt::DisplayObject> createDisplay() { return nullptr; }
    // After a lost life.
    virtual void updateDisplay() {}
    // A tween of the display on the loop's juggler; none without a display.
    std::shared_ptr<rt::Animatable> scaleTo(double scale, double seconds);
};

} // namespace match3
