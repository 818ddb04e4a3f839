// A box that breaks: the "boxes" skeleton posed on "idle#" + lives; each hit plays the animation
// of the life just lost, "anim#" + (lives + 1), and breaking plays "anim#1" in the foreground.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

#include <string>

namespace pwk {

class VGemBox : public VGemPWKSkeletal {
public:
    using VGemPWKSkeletal::setup;
    void setup(match3::Grid& grid, match3::VCGem& vcgem, match3::Gem& gem) override;

    // "idle#" + lives ("idle#1" without a gem).
    std::string getIdle() const;
    // "anim#" + (lives + 1) ("anim#2" without a gem).
    std::string getSurvive() const;

    std::shared_ptr<rt::Animatable> playSurvive() override;
    std::shared_ptr<rt::Animatable> playDie() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    // The animation once, off the clock a frame after it; none for one the skeleton lacks.
    std::shared_ptr<rt::Animatable> playOnce(const std::string& name);
};

} // namespace pwk
