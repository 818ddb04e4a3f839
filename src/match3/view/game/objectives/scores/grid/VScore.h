// The points of a dying gem as a small pop-up above its cell: it grows while rising by its own
// height, then shrinks away. Shown only while the score pop-ups are switched on.
#pragma once

#include "runtime/tween/Animatable.h"

#include <memory>

namespace rt {
class DisplayObject;
class Timeline;
} // namespace rt

namespace match3 {

class Cell;
class Objective;

class VScore {
public:
    virtual ~VScore();

    unsigned score = 0;
    std::shared_ptr<rt::DisplayObject> display;
    std::shared_ptr<rt::Timeline> timeline;

    // The score of the cell's gem.
    virtual void setup(Objective& objective, Cell& cell);
    virtual std::shared_ptr<rt::Animatable> play();
};

} // namespace match3
