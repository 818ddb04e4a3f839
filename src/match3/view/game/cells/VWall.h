// The view of a wall: the wall and the display the layer stack puts between its two cells, above
// the board and outside its mask.
#pragma once

#include "match3/view/game/VGameItem.h"
#include "match3/view/game/grids/IVGridElement.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Wall;

class VWall : public VGameItem, public IVGridElement {
public:
    using VGameItem::VGameItem;

    // The skins that follow the viewport override these.
    void maskOn() override {}
    void maskOff() override {}
    // The wall breaks; none without an animation.
    virtual std::shared_ptr<rt::Animatable> playBreak() { return nullptr; }

    Wall* wall = nullptr;
    std::shared_ptr<rt::DisplayObject> display;
};

} // namespace match3
