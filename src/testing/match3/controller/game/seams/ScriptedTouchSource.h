// A touch source driven by calls, for tests and tools: the same touch life as the real adapter,
// one touch at a time.
#pragma once

#include "match3/controller/game/seams/ITouchSource.h"

namespace match3 {

class ScriptedTouchSource : public ITouchSource {
public:
    // A second start while a touch is held is ignored: only the first touch is followed.
    void touchBegin(double x, double y);
    void touchMove(double x, double y);
    void touchEnd(double x, double y);

    // A whole touch: start, end at the same point.
    void tap(double x, double y);
    // A whole touch from one point to another in `steps` equal movements.
    void drag(double x0, double y0, double x1, double y1, unsigned steps = 4);

    bool isDragging() const override { return touching_ && dragging_; }
    TouchPoint startPoint() const override { return start_; }
    TouchPoint stopPoint() const override { return stop_; }
    void dispose() override { disposed_ = true; }

    bool isTouching() const { return touching_; }
    double travelled() const { return travelled_; }

private:
    static void call(const std::function<void()>& callback) {
        if (callback)
            callback();
    }

    bool touching_ = false;
    bool dragging_ = false;
    bool disposed_ = false;
    double travelled_ = 0;
    TouchPoint start_;
    TouchPoint stop_;
};

} // namespace match3
