/*
 * Shows the merged zone power and times its death: a victim 3 cells away goes at 0.7 + 0.4 × (1 −
 * e^−1) ≈ 0.95 s.
 */
#include "pwk/view/game/gems/VGemTeapotDouble.h"

namespace pwk {

VGemTeapotDouble::VGemTeapotDouble() {
    layer = LAYER_TEAPOT;
}

std::shared_ptr<rt::DisplayObject> VGemTeapotDouble::createDisplay() {
    auto shown = createSkeletalDisplay("double_teapot");
    if (DEATH_DURATION == 0)
        DEATH_DURATION = durationOf("anim");
    return shown;
}

std::shared_ptr<rt::Animatable> VGemTeapotDouble::playDieWithPowerZone() {
    return playDeathByDistance("anim", DEATH_DURATION, 0.7, 0.4, 20);
}

} // namespace pwk
