// The combo count as a small pop-up above a dying gem: it grows in, then doubles while fading out,
// and stays on the board fully transparent until its next use.
#pragma once

#include "runtime/tween/Animatable.h"

#include <memory>

namespace rt {
class DisplayObject;
class Timeline;
} // namespace rt

namespace match3 {

class VCombo {
public:
    virtual ~VCombo();

    std::shared_ptr<rt::DisplayObject> display;
    std::shared_ptr<rt::Timeline> timeline;

    virtual void setup(unsigned combos);
    void addDisplay(const std::shared_ptr<rt::DisplayObject>& shown) { display = shown; }
    // 0.6 s.
    virtual std::shared_ptr<rt::Animatable> play();
};

} // namespace match3
