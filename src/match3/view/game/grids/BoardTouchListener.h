// The board input's touch adapter: the toolkit's touch listener on the board window's touch target
// (the layer stack), told to the rules engine as its touch source. The target's own coordinates are
// board pixels, so a point is the same cell at any window scale and wherever the camera has panned.
#pragma once

#include "match3/controller/game/seams/ITouchSource.h"
#include "orvane/scene/display/TouchListener.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class BoardTouchListener : public ITouchSource {
public:
    // Throws std::logic_error without a target.
    explicit BoardTouchListener(const std::shared_ptr<rt::DisplayObject>& target);
    ~BoardTouchListener() override;

    bool isDragging() const override { return listener_.isDragging(); }
    TouchPoint startPoint() const override { return {listener_.startPoint().x, listener_.startPoint().y}; }
    TouchPoint stopPoint() const override { return {listener_.stopPoint().x, listener_.stopPoint().y}; }
    void dispose() override;

    const orvane::TouchListener& listener() const { return listener_; }

private:
    orvane::TouchListener listener_;
};

} // namespace match3
