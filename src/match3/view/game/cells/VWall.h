// The view of a wall: the wall and the display the layer stack puts between its two cells, above
// the board and outside its mask. The engine draws a bar, brown for a mortal wall and grey for
// one that never breaks; a broken wall stays on the board at scale 0.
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

    virtual void setup(Wall& wall);
    // Shown while either cell of the wall is in the viewport.
    void maskOn() override;
    void maskOff() override;
    // Shrinks to 0 in 0.3 s.
    virtual std::shared_ptr<rt::Animatable> playBreak();

    Wall* wall = nullptr;
    std::shared_ptr<rt::DisplayObject> display;

protected:
    virtual std::shared_ptr<rt::DisplayObject> createDisplay();
};

} // namespace match3
