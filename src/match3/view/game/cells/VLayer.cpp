/*
 * Gives a board layer its display and animates it by scale. setup stores the model layer and the
 * grid before it calls createDisplay, so an override can read them there, and the scale found then
 * is the one playAdd and playPeel return to. Each animation is handed to the current loop's
 * juggler and also returned for the caller to wait on; without a display the result is null.
 */
#include "match3/view/game/cells/VLayer.h"

#include "match3/model/game/Layer.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

void VLayer::setup(std::shared_ptr<Layer> shown, Grid* board) {
    layer = std::move(shown);
    grid = board;
    display = createDisplay();
    if (display)
        defaultScale = display->scaleX();
}

void VLayer::maskOn() {
    if (display)
        display->setVisible(!layer || layer->isInViewport());
}

void VLayer::maskOff() {
    if (display)
        display->setVisible(true);
}

std::shared_ptr<rt::Animatable> VLayer::scaleTo(double scale, double seconds) {
    if (!display)
        return nullptr;
    auto tween = rt::Tween::to(display, seconds, {{"scaleX", scale}, {"scaleY", scale}});
    rt::Loop::current().juggler().add(tween);
    return tween;
}

std::shared_ptr<rt::Animatable> VLayer::playAdd() {
    if (!display)
        return nullptr;
    // The tween starts from the present scale, so without this step the layer would not be seen
    // growing.
    display->setScale(0);
    return scaleTo(defaultScale, 0.3);
}

std::shared_ptr<rt::Animatable> VLayer::playPeel() {
    if (!display)
        return nullptr;
    auto down = rt::Tween::to(display, 0.1, {{"scaleX", 0.8 * defaultScale}, {"scaleY", 0.8 * defaultScale}});
    rt::TweenVars back{{"scaleX", defaultScale}, {"scaleY", defaultScale}};
    // The look is refreshed as the second tween starts, while the display is at 0.8 of its size,
    // so the change falls at the smallest point.
    back.onStart([this] { updateDisplay(); });
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->append(down);
    timeline->append(rt::Tween::to(display, 0.2, back));
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

std::shared_ptr<rt::Animatable> VLayer::playDeath() {
    return scaleTo(0, 0.3);
}

} // namespace match3
