/*
 * Turns the bar to the power's angle and runs its growth beside the releases on one timeline.
 * createBar and growBar are static so that the cross can build its two bars from the same parts.
 */
#include "match3/view/game/animations/gems/VAnimationTestPowerLine.h"

#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

std::shared_ptr<rt::Quad> VAnimationTestPowerLine::createBar() {
    auto bar = std::make_shared<rt::Quad>(100, 40, 0x000000);
    bar->setPivotX(50);
    bar->setPivotY(20);
    return bar;
}

std::shared_ptr<rt::Animatable> VAnimationTestPowerLine::growBar(const std::shared_ptr<rt::Quad>& bar) {
    // Both axes start from 0 whatever an earlier play left, so the bar can be reused.
    bar->setScale(0);
    bar->setAlpha(1);
    // The bar ends 100 × 10 = 1000 long and 40 thick. The tween is only returned here; the caller
    // puts it on a timeline.
    return rt::Tween::to(bar, 0.3, {{"scaleX", 10}, {"scaleY", 1}, {"alpha", 0}});
}

std::shared_ptr<rt::DisplayObject> VAnimationTestPowerLine::createDisplay() {
    return createBar();
}

std::shared_ptr<rt::Animatable> VAnimationTestPowerLine::play() {
    // The cast is unchecked and relies on createDisplay returning a Quad; a subclass with another
    // display needs its own play.
    auto bar = std::static_pointer_cast<rt::Quad>(display);
    const auto* line = dynamic_cast<const PropertyPowerLine*>(power.get());
    bar->setRotation(line ? line->angle() : 0);
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(growBar(bar), 0);
    addReleasesByDistance(*timeline);
    return playing(timeline);
}

void VAnimationTestPowerLine::cleanup() {
    VAnimationGem::cleanup();
    resetDisplay();
}

} // namespace match3
