/*
 * Starts the bomb's animation, then builds a separate timeline that lets each living victim go at
 * its own moment. The returned tween covers the releases, not the animation's length.
 */
#include "pwk/view/game/gems/VGemCupcake.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace pwk {

VGemCupcake::VGemCupcake() {
    layer = LAYER_TEAPOT;
}

std::shared_ptr<rt::DisplayObject> VGemCupcake::createDisplay() {
    auto shown = createSkeletalDisplay("cupcake");
    if (DEATH_DURATION_SIMPLE == 0)
        DEATH_DURATION_SIMPLE = durationOf("anim_simple");
    if (DEATH_DURATION_DOUBLE == 0)
        DEATH_DURATION_DOUBLE = durationOf("anim_double");
    return shown;
}

std::shared_ptr<rt::Animatable> VGemCupcake::playDieWithPowerType() {
    const auto* bomb = gem ? dynamic_cast<const match3::PropertyPowerType*>(gem->power.get()) : nullptr;
    const bool both = bomb && bomb->match == match3::Gem::MATCH_ALL;
    playInForeground(both ? "anim_double" : "anim_simple", both ? DEATH_DURATION_DOUBLE : DEATH_DURATION_SIMPLE);
    if (!gem || !gem->power || !vcgem)
        return nullptr;
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    auto line = std::make_shared<rt::Timeline>();
    bool any = false;
    match3::VCGem* maker = vcgem;
    // Victim and power are locked again only when the timer fires, so one that has gone by then is
    // passed over.
    std::weak_ptr<match3::PropertyPower> by = gem->power;
    for (const auto& weak : gem->power->affected) {
        const auto victim = weak.lock();
        if (!victim)
            continue;
        any = true;
        // A draw of 0.3 gives 0.5 + 0.21 = 0.71 s.
        const double t = 0.2 + 0.3 + 0.7 * vcgem->viewRandom.next();
        std::weak_ptr<match3::Gem> held = victim;
        rt::TweenVars vars;
        vars.onComplete([maker, held, by] {
            const auto g = held.lock();
            const auto p = by.lock();
            if (g && p)
                maker->releaseVictim(*g, *p);
        });
        // This tween changes nothing on the cupcake and serves only as a timer. All are inserted
        // at 0, so they run side by side and the last one ends the timeline.
        line->insert(rt::Tween::to(self, t, vars), 0);
    }
    return any ? start(line) : nullptr;
}

} // namespace pwk
