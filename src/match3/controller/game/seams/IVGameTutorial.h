// What the tutorial scripts ask of a level's board screen: a block of cells as a screen rectangle,
// the objectives panel's item of an objective and the booster bar's button of a booster. The board
// presentation's game screen implements it beside its IVGame and hands itself out through it; the
// headless board view hands out NullVGameTutorial.
#pragma once

#include "runtime/display/Rectangle.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Booster;
class Objective;

class IVGameTutorial {
public:
    virtual ~IVGameTutorial() = default;

    // Left column, top row, width and height in cells, counted from the board's top left.
    virtual rt::Rectangle getTutorialZone(double left, double top, double width, double height) const = 0;
    // None when the screen shows no item for it.
    virtual std::shared_ptr<rt::DisplayObject> getTutorialObjective(const Objective& objective) const = 0;
    virtual std::shared_ptr<rt::DisplayObject> getTutorialBooster(const Booster& booster) const = 0;
};

} // namespace match3
