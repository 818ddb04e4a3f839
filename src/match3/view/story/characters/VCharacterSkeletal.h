// A story character drawn as its skeletal animation, looping "idle_" + the expression: full colour
// while talking, darkened to 0.4 per channel while listening. A character whose skeleton is not
// loaded shows nothing and the story goes on.
#pragma once

#include "match3/view/story/characters/VCharacter.h"

#include <memory>

namespace orvane {
class SkeletalAnimation;
}

namespace match3 {

class VCharacterSkeletal : public VCharacter {
public:
    static constexpr double COLOR_TALKING = 1;
    static constexpr double COLOR_LISTENING = 0.4;

    using VCharacter::VCharacter;

    // None until the display is built, and for good when the skeleton was not loaded.
    std::shared_ptr<orvane::SkeletalAnimation> skeleton;

    // Whether the skeleton exists and animates; writes before it exists do nothing.
    bool enabled() const override;
    void setEnabled(bool value) override;

    std::shared_ptr<rt::Timeline> playDialogueTalking(double time = 1) override;
    std::shared_ptr<rt::Timeline> playDialogueListening(double time = 1) override;

protected:
    void createDisplay() override;
    void updateDisplay() override;
    // Loops the animation when the skeleton has it; otherwise the current one goes on.
    void loop(const std::string& animation);
    std::shared_ptr<rt::Tween> tweenColor(double to, double time);
};

} // namespace match3
