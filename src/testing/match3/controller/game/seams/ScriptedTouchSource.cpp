#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <cmath>

namespace match3 {

void ScriptedTouchSource::touchBegin(double x, double y) {
    if (disposed_ || touching_)
        return;
    touching_ = true;
    dragging_ = false;
    travelled_ = 0;
    start_ = {x, y};
    stop_ = {x, y};
    call(down);
}

void ScriptedTouchSource::touchMove(double x, double y) {
    if (disposed_ || !touching_)
        return;
    travelled_ += std::hypot(x - stop_.x, y - stop_.y);
    stop_ = {x, y};
    if (!dragging_ && travelled_ > dragDistance) {
        dragging_ = true;
        call(dragStart);
    }
    call(move);
}

void ScriptedTouchSource::touchEnd(double x, double y) {
    if (disposed_ || !touching_)
        return;
    stop_ = {x, y};
    call(up);
    const bool wasDrag = dragging_;
    // The type is cleared after the last callback, so handlers still see the touch's kind.
    if (wasDrag)
        call(dragStop);
    else
        call(click);
    touching_ = false;
    dragging_ = false;
}

void ScriptedTouchSource::tap(double x, double y) {
    touchBegin(x, y);
    touchEnd(x, y);
}

void ScriptedTouchSource::drag(double x0, double y0, double x1, double y1, unsigned steps) {
    if (steps == 0)
        steps = 1;
    touchBegin(x0, y0);
    for (unsigned i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        touchMove(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    touchEnd(x1, y1);
}

} // namespace match3
