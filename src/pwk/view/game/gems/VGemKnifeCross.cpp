/*
 * Plays the double knife through playDeathByDistance, with the same timings as the single knife;
 * the length it passes is measured in createDisplay.
 */
#include "pwk/view/game/gems/VGemKnifeCross.h"

namespace pwk {

VGemKnifeCross::VGemKnifeCross() {
    layer = LAYER_KNIVES;
}

std::shared_ptr<rt::DisplayObject> VGemKnifeCross::createDisplay() {
    auto shown = createSkeletalDisplay("double_knife");
    if (DEATH_DURATION == 0)
        DEATH_DURATION = durationOf("anim");
    return shown;
}

std::shared_ptr<rt::Animatable> VGemKnifeCross::playDieWithPowerCross() {
    return playDeathByDistance("anim", DEATH_DURATION, 0.2, 0.4);
}

} // namespace pwk
