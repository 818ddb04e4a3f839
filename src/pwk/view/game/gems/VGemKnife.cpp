/*
 * Shows one drawing for both line directions by turning it, and leaves the timed release of
 * victims to playDeathByDistance.
 */
#include "pwk/view/game/gems/VGemKnife.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"

#include <numbers>

namespace pwk {

VGemKnife::VGemKnife() {
    layer = LAYER_KNIVES;
}

std::shared_ptr<rt::DisplayObject> VGemKnife::createDisplay() {
    auto shown = createSkeletalDisplay("knife");
    if (DEATH_DURATION == 0)
        DEATH_DURATION = durationOf("anim");
    return shown;
}

std::shared_ptr<rt::Animatable> VGemKnife::playDieWithPowerLine() {
    return playDeathByDistance("anim", DEATH_DURATION, 0.2, 0.4);
}

void VGemKnife::updateType() {
    if (!animation)
        return;
    // A missing gem or a power that is no line counts as not vertical. Both branches set scale and
    // rotation, so nothing remains from an earlier direction.
    const auto* line = gem ? dynamic_cast<const match3::PropertyPowerLine*>(gem->power.get()) : nullptr;
    const bool vertical = line && line->isVertical();
    animation->setScaleX(vertical ? SCALE() : -SCALE());
    animation->setRotation(vertical ? 0 : -std::numbers::pi / 2);
}

} // namespace pwk
