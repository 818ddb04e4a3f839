/*
 * Draws a layer as a plain square whose colour follows the model, and recolours that square while
 * it is peeled. Without a quad as display the base class's peel is used.
 */
#include "match3/view/game/cells/VLayerTest.h"

#include "match3/model/game/Layer.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

std::uint32_t VLayerTest::colour() const {
    if (!layer)
        return COLORS[0];
    if (layer->isSpreader)
        return SPREADER;
    // Lives are the index into the table: 2 lives give 0x26C2FF, while 5 lie past its last index,
    // 4, and give black.
    return layer->lives < COLORS.size() ? COLORS[layer->lives] : 0x000000;
}

std::shared_ptr<rt::DisplayObject> VLayerTest::createDisplay() {
    auto square = std::make_shared<rt::Quad>(100, 100, colour());
    square->setPivotX(50);
    square->setPivotY(50);
    return square;
}

std::shared_ptr<rt::Animatable> VLayerTest::playPeel() {
    auto square = std::dynamic_pointer_cast<rt::Quad>(display);
    if (!square)
        return VLayer::playPeel();
    rt::TweenVars down{{"scaleX", 0.8 * defaultScale}, {"scaleY", 0.8 * defaultScale}};
    // The colour is read when the shrinking ends, not when playPeel is called, so it shows the
    // lives the layer has at that moment.
    down.onComplete([this, square] { square->setColor(colour()); });
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->append(rt::Tween::to(display, 0.1, down));
    timeline->append(rt::Tween::to(display, 0.2, {{"scaleX", defaultScale}, {"scaleY", defaultScale}}));
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

} // namespace match3
