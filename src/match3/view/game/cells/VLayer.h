// The view of a cell's layer: the model layer it shows and the display it hands to the layer
// stack, which puts it at its cell's centre (none in a view that draws nothing).
#pragma once

#include "match3/view/game/VGameItem.h"
#include "match3/view/game/grids/IVGridElement.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Layer;

class VLayer : public VGameItem, public IVGridElement {
public:
    using VGameItem::VGameItem;

    // The skins that follow the viewport override these.
    void maskOn() override {}
    void maskOff() override {}
    // The layer arrives on its cell, loses a life, loses its last; none without an animation.
    virtual std::shared_ptr<rt::Animatable> playAdd() { return nullptr; }
    virtual std::shared_ptr<rt::Animatable> playPeel() { return nullptr; }
    virtual std::shared_ptr<rt::Animatable> playDeath() { return nullptr; }

    std::shared_ptr<Layer> layer;
    std::shared_ptr<rt::DisplayObject> display;
};

} // namespace match3
