// The base of the edition's skins drawn as a skeleton of the board pack. Each view has its own
// animation over the shared skeleton data, at the art's scale, and plays nothing of the sound
// events. On the board it rests posed on "idle" with its animation off the clock, and plays
// "idle" once every few seconds from a timer; a HUD icon is posed and never plays.
#pragma once

#include "pwk/view/game/gems/VGemPWK.h"
#include "runtime/loop/Loop.h"

#include <string>

namespace orvane {
class SkeletalAnimation;
}
namespace rt {
class SkeletonData;
}

namespace pwk {

class VGemPWKSkeletal : public VGemPWK {
public:
    ~VGemPWKSkeletal() override;

    std::shared_ptr<orvane::SkeletalAnimation> animation;
    rt::TimerId idleTimeout = 0;
    double idleDuration = -1;

    using VGemPWK::setup;
    void setup(match3::Grid& grid, match3::VCGem& vcgem, match3::Gem& gem) override;
    void cleanup() override;

    // A new animation of the data, or none without data.
    std::shared_ptr<orvane::SkeletalAnimation> createAnimationFrom(std::shared_ptr<const rt::SkeletonData> data);
    // Starts the named animation on track 0 (nothing for a name the skeleton lacks).
    void play(const std::string& name, bool loop = false);
    // The length of the named animation; 0 without it.
    double durationOf(const std::string& name) const;

    virtual void setupIdle();
    void cancelIdle();
    void delayIdle();
    void playIdleAndRepeat();

protected:
    // The animation of the board pack's skeleton of that name, kept in `animation`.
    std::shared_ptr<rt::DisplayObject> createSkeletalDisplay(const std::string& name);
    // In the foreground, plays the animation once and recycles the view when its time is up.
    void playInForeground(const std::string& name, double duration);
    // The death of a skin that lets its victims go by distance: in the foreground, the animation
    // once, the push (none at force 0), the view recycled after the duration, and the releases.
    std::shared_ptr<rt::Animatable> playDeathByDistance(const std::string& name, double duration, double delay,
                                                        double speed, double force = 0);
};

} // namespace pwk
