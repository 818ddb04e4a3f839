/*
 * Sends the passed time to the ENTER_FRAME listeners collected afresh each frame, and limits hit
 * tests to the stage's rectangle.
 */
#include "runtime/display/Stage.h"

#include "runtime/display/EnterFrameEvent.h"

#include <stdexcept>

namespace rt {

Stage::Stage(double width, double height, std::uint32_t color)
    : width_(width), height_(height), color_(color & 0xFFFFFF) {
    // The negated comparison refuses NaN as well.
    if (!(width > 0) || !(height > 0))
        throw std::logic_error("Stage: the size must be positive");
}

void Stage::setStageSize(double width, double height) {
    if (!(width > 0) || !(height > 0))
        throw std::logic_error("setStageSize: the size must be positive");
    width_ = width;
    height_ = height;
}

void Stage::advanceTime(double passedTime) {
    // The list's shared pointers keep targets alive while listeners change the tree; clearing it
    // afterwards lets them go.
    frameTargets_.clear();
    collectListeners(*this, Event::ENTER_FRAME, frameTargets_);
    for (const auto& target : frameTargets_) {
        if (target->stage() != this)
            continue;
        EnterFrameEvent event(passedTime);
        target->dispatchEvent(event);
    }
    frameTargets_.clear();
}

DisplayObject* Stage::hitTest(const Point& local) {
    if (!visible() || !touchable())
        return nullptr;
    if (!Rectangle{0, 0, width_, height_}.contains(local))
        return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    // An empty spot inside the area still hits the stage, so touches there have a target.
    return hit ? hit : this;
}

} // namespace rt
