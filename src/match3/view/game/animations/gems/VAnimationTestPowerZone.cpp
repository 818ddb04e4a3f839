/*
 * Grows a centred square over the zone while it fades, with the releases by distance on the same
 * timeline. The releases can outlast the square's 0.3 s, since they run up to 0.5 s.
 */
#include "match3/view/game/animations/gems/VAnimationTestPowerZone.h"

#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

std::shared_ptr<rt::DisplayObject> VAnimationTestPowerZone::createDisplay() {
    auto square = std::make_shared<rt::Quad>(50, 50, 0x000000);
    square->setPivotX(25);
    square->setPivotY(25);
    return square;
}

std::shared_ptr<rt::Animatable> VAnimationTestPowerZone::play() {
    const auto* zone = dynamic_cast<const PropertyPowerZone*>(power.get());
    const double radius = zone ? zone->radius : 0;
    // Radius 1 spans 3 cells; with a cell size of 100 that is 300 pixels, a scale of 6 on the 50
    // wide square. Without a zone power the radius is 0 and the square covers one cell.
    const double full = (1 + 2 * radius) * VGrid::CELL_SIZE / 50;
    display->setScale(0);
    display->setAlpha(1);
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(rt::Tween::to(display, 0.3, {{"scaleX", full}, {"scaleY", full}, {"alpha", 0}}), 0);
    addReleasesByDistance(*timeline);
    return playing(timeline);
}

void VAnimationTestPowerZone::cleanup() {
    // Stops the timeline before the reset, or its tween could shrink or fade the pooled square
    // again.
    VAnimationGem::cleanup();
    resetDisplay();
}

} // namespace match3
