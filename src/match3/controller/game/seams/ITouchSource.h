// What the board input uses of a touch adapter: the first touch on the board surface, told as
// down, move, up, then click (a tap) or dragStop (once it travelled beyond dragDistance).
#pragma once

#include <functional>

namespace match3 {

struct TouchPoint {
    double x = 0;
    double y = 0;
};

class ITouchSource {
public:
    static constexpr double DRAG_DISTANCE = 30;

    virtual ~ITouchSource() = default;

    // Unset callbacks are skipped.
    std::function<void()> down;
    std::function<void()> move;
    std::function<void()> up;
    std::function<void()> click;
    std::function<void()> dragStart;
    std::function<void()> dragStop;
    double dragDistance = DRAG_DISTANCE;

    virtual bool isDragging() const = 0;
    // In the board surface's local coordinates.
    virtual TouchPoint startPoint() const = 0;
    virtual TouchPoint stopPoint() const = 0;
    // Detaches from the board; no callback runs afterwards.
    virtual void dispose() = 0;
};

} // namespace match3
