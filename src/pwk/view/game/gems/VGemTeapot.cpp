/*
 * Shows a zone power and times its death: a victim 3 cells away goes at 0.4 + 0.5 × (1 − e^−1) ≈
 * 0.72 s.
 */
#include "pwk/view/game/gems/VGemTeapot.h"

namespace pwk {

VGemTeapot::VGemTeapot() {
    layer = LAYER_TEAPOT;
}

std::shared_ptr<rt::DisplayObject> VGemTeapot::createDisplay() {
    auto shown = createSkeletalDisplay("teapot");
    if (DEATH_DURATION == 0)
        DEATH_DURATION = durationOf("anim");
    return shown;
}

std::shared_ptr<rt::Animatable> VGemTeapot::playDieWithPowerZone() {
    return playDeathByDistance("anim", DEATH_DURATION, 0.4, 0.5, 10);
}

} // namespace pwk
