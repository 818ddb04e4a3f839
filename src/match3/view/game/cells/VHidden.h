// The view of a hidden shape: the shape and the display the layer stack puts at the centre of the
// shape's reference cell.
#pragma once

#include "match3/view/game/VGameItem.h"
#include "match3/view/game/grids/IVGridElement.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Hidden;

class VHidden : public VGameItem, public IVGridElement {
public:
    using VGameItem::VGameItem;

    // The skins that follow the viewport override these.
    void maskOn() override {}
    void maskOff() override {}
    // The shape is revealed; none without an animation.
    virtual std::shared_ptr<rt::Animatable> playDeath() { return nullptr; }

    Hidden* hidden = nullptr;
    std::shared_ptr<rt::DisplayObject> display;
};

} // namespace match3
