/*
 * Shows the cross as two line bars inside one container, so that both follow the single position
 * given by setup. The bars' growth and the victims' releases share one timeline, which the base
 * stops in cleanup.
 */
#include "match3/view/game/animations/gems/VAnimationTestPowerCross.h"

#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerLine.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"

#include <numbers>

namespace match3 {

std::shared_ptr<rt::DisplayObject> VAnimationTestPowerCross::createDisplay() {
    container = std::make_shared<rt::DisplayObjectContainer>();
    for (auto& bar : bars) {
        bar = VAnimationTestPowerLine::createBar();
        container->addChild(bar);
    }
    return container;
}

std::shared_ptr<rt::Animatable> VAnimationTestPowerCross::play() {
    const auto* cross = dynamic_cast<const PropertyPowerCross*>(power.get());
    // An angle of 0 gives bars at 0 and 90 degrees, one of pi / 4 gives 45 and 135. A power of
    // another class falls back to 0.
    const double angle = cross ? cross->angle() : 0;
    auto timeline = std::make_shared<rt::Timeline>();
    bars[0]->setRotation(angle);
    bars[1]->setRotation(angle + std::numbers::pi / 2);
    for (const auto& bar : bars)
        timeline->insert(VAnimationTestPowerLine::growBar(bar), 0);
    addReleasesByDistance(*timeline);
    return playing(timeline);
}

void VAnimationTestPowerCross::cleanup() {
    // The base goes first: a timeline still running would change the bars again after their reset.
    VAnimationGem::cleanup();
    for (const auto& bar : bars)
        if (bar) {
            // The play changes the bars and not the container, so resetDisplay would not restore
            // them. They are null until createDisplay has run.
            bar->setScale(1);
            bar->setAlpha(1);
            bar->setRotation(0);
        }
}

} // namespace match3
