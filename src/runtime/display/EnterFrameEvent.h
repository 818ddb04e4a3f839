// The per-frame event that every object on the stage with a listener receives.
#pragma once

#include "runtime/display/Event.h"

namespace rt {

class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(ENTER_FRAME), passedTime_(passedTime) {}
    // Seconds since the previous frame.
    double passedTime() const { return passedTime_; }

private:
    double passedTime_;
};

} // namespace rt
