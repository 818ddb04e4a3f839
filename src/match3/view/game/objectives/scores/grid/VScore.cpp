/*
 * Reads the points from a cell's gem and animates a display that rises and vanishes. Setup has to
 * run while the gem is still in its cell, as an empty cell counts as 0 points. The number is only
 * stored here; a subclass puts it into the display.
 */
#include "match3/view/game/objectives/scores/grid/VScore.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "orvane/scene/containers/Container.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

VScore::~VScore() {
    if (timeline)
        timeline->kill();
}

void VScore::setup(Objective&, Cell& cell) {
    score = cell.gem ? cell.gem->score : 0;
}

std::shared_ptr<rt::Animatable> VScore::play() {
    if (timeline)
        timeline->kill();
    timeline = std::make_shared<rt::Timeline>();
    if (!display)
        return timeline;
    const std::shared_ptr<rt::DisplayObject> shown = display;
    const double rise = orvane::Container::getHeight(*shown);
    timeline->append(rt::Tween::set(shown, {{"visible", 1}, {"scaleX", 0}, {"scaleY", 0}}));
    // The target is fixed when play is called: a display at y 200 with a height of 30 rises to
    // 170. It stays at that y afterwards, so it is to be placed again before its next use.
    rt::TweenVars grow{{"scaleX", 1}, {"scaleY", 1}, {"y", shown->y() - rise}};
    grow.ease(rt::ease::easeOutCubic);
    timeline->append(rt::Tween::to(shown, 0.2, grow));
    rt::TweenVars shrink{{"scaleX", 0}, {"scaleY", 0}};
    shrink.ease(rt::ease::easeInCubic);
    timeline->append(rt::Tween::to(shown, 0.4, shrink));
    // Scale 1 is restored for the next use, and the display is hidden so that it does not reappear
    // at full size.
    timeline->onComplete = [shown] {
        shown->setVisible(false);
        shown->setScaleX(1);
        shown->setScaleY(1);
    };
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

} // namespace match3
