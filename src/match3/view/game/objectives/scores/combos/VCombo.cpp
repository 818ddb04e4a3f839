/*
 * Plays the pop-up on whatever display was handed in and keeps the timeline, so that a replay or
 * the destructor can stop it. A subclass supplies the display and writes the count into it.
 */
#include "match3/view/game/objectives/scores/combos/VCombo.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

VCombo::~VCombo() {
    if (timeline)
        timeline->kill();
}

void VCombo::setup(unsigned) {}

std::shared_ptr<rt::Animatable> VCombo::play() {
    // Two timelines on one display would fight over its scale and alpha, so the earlier one is
    // stopped first.
    if (timeline)
        timeline->kill();
    timeline = std::make_shared<rt::Timeline>();
    if (!display)
        return timeline;
    const std::shared_ptr<rt::DisplayObject> shown = display;
    // Undoes the end state of the last run, which is double size and alpha 0.
    timeline->append(rt::Tween::set(shown, {{"alpha", 1}, {"scaleX", 0}, {"scaleY", 0}}));
    timeline->append(rt::Tween::to(shown, 0.3, {{"scaleX", 1}, {"scaleY", 1}}));
    timeline->append(rt::Tween::to(shown, 0.3, {{"scaleX", 2}, {"scaleY", 2}, {"alpha", 0}}));
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

} // namespace match3
