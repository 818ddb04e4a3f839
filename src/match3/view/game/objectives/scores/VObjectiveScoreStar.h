// One star of the score progress: locked at 0.7 of its size until its threshold is reached, then
// grown to full size. The engine's star is an amber diamond.
#pragma once

#include "match3/view/game/VGameItem.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace rt {
class DisplayObject;
class Texture;
} // namespace rt

namespace match3 {

class VObjectiveScoreStar : public VGameItem {
public:
    explicit VObjectiveScoreStar(CGameRun& crun);

    unsigned index = 0;
    std::shared_ptr<rt::DisplayObject> display;

    // Separate from the constructor so that a subclass's picture is made.
    virtual void createDisplay();
    // Keeps the index and locks the star.
    void setup(unsigned starIndex);
    void setLocked();
    // To full size in 1 s with a back ease-out.
    std::shared_ptr<rt::Animatable> playUnlocked();

protected:
    // An image of the texture centred on its origin; an empty diamond-sized quad without one.
    void createDisplayFromTexture(const std::shared_ptr<rt::Texture>& texture);
};

} // namespace match3
