// The base of the board animations that belong to one gem view, such as the bars of a plain power
// gem. It keeps what the play needs of the gem and its power, so that the play goes on when the
// gem view has gone, and it lets go of every victim still waiting on the power when it goes back
// to the pool before its releases have run.
#pragma once

#include "match3/view/game/animations/VAnimation.h"

#include <memory>

namespace rt {
class Timeline;
}

namespace match3 {

class Gem;
class PropertyPower;
class VCGem;
class VGem;

class VAnimationGem : public VAnimation {
public:
    std::weak_ptr<VGem> vgem;

    // Keeps the view, its gem's power and position, and puts the display on the view's position.
    virtual void setup(VGem& view);
    void cleanup() override;

    // The seconds after the start at which a victim d cells away is let go: never after 0.5 s.
    static double releaseTime(double d);

protected:
    // The victim's board view ends its wait on the power; a victim without one is skipped.
    void release(const Gem& victim) const;
    // Every affected gem at its release time.
    void addReleasesByDistance(rt::Timeline& line) const;
    // Starts the play's timeline on the loop and keeps it, so that the pool can stop it.
    std::shared_ptr<rt::Animatable> playing(std::shared_ptr<rt::Timeline> line);
    // The pooled display back to its rest: scale and alpha 1, no rotation.
    void resetDisplay();

    std::shared_ptr<PropertyPower> power;
    VCGem* vcgem = nullptr;
    double gemX = 0, gemY = 0;

private:
    std::shared_ptr<rt::Timeline> playing_;
};

} // namespace match3
