/*
 * Shows a cross power and releases its victims in two waves. The death animation runs on its own,
 * while a separate timeline calls the view controller's releaseVictim for each victim still alive.
 */
#include "pwk/view/game/gems/VGemTeapotCross.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace pwk {

VGemTeapotCross::VGemTeapotCross() {
    layer = LAYER_TEAPOT;
}

std::shared_ptr<rt::DisplayObject> VGemTeapotCross::createDisplay() {
    auto shown = createSkeletalDisplay("teapot_knife_vertical");
    if (DEATH_DURATION == 0)
        DEATH_DURATION = durationOf("anim");
    return shown;
}

std::shared_ptr<rt::Animatable> VGemTeapotCross::playDieWithPowerCross() {
    // Started before the power is checked, so the animation and the view's recycling go ahead even
    // with nothing to release.
    playInForeground("anim", DEATH_DURATION);
    if (!gem || !gem->power)
        return nullptr;
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    auto line = std::make_shared<rt::Timeline>();
    bool any = false;
    match3::VCGem* maker = vcgem;
    std::weak_ptr<match3::PropertyPower> by = gem->power;
    for (const auto& weak : gem->power->affected) {
        const auto victim = weak.lock();
        if (!victim)
            continue;
        any = true;
        // The 0.4 s delay is part of the time, as the tweens are inserted at 0. At distance 3 a
        // victim goes at about 0.65 s, or 0.95 s if it lies more than one column away.
        double t = 0.4 + 0.4 * (1 - std::exp(-gem->distance(*victim) / 3));
        if (std::abs(victim->x - gem->x) > 1)
            t += 0.3;
        std::weak_ptr<match3::Gem> held = victim;
        rt::TweenVars vars;
        vars.onComplete([maker, held, by] {
            const auto g = held.lock();
            const auto p = by.lock();
            if (g && p && maker)
                maker->releaseVictim(*g, *p);
        });
        line->insert(rt::Tween::to(self, t, vars), 0);
    }
    return any ? start(line) : nullptr;
}

} // namespace pwk
