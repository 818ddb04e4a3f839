/*
 * Hands playDeathByDistance the trail animation and its timings; createDisplay has to come first,
 * as it reads the length that call uses.
 */
#include "pwk/view/game/gems/VGemChocolatePot.h"

namespace pwk {

VGemChocolatePot::VGemChocolatePot() {
    layer = LAYER_NORMAL;
}

std::shared_ptr<rt::DisplayObject> VGemChocolatePot::createDisplay() {
    auto shown = createSkeletalDisplay("chocolate_pot");
    if (DEATH_DURATION == 0)
        DEATH_DURATION = durationOf("anim_trail");
    return shown;
}

std::shared_ptr<rt::Animatable> VGemChocolatePot::playDieWithPowerCross() {
    return playDeathByDistance("anim_trail", DEATH_DURATION, 0.4, 0.5, 10);
}

} // namespace pwk
