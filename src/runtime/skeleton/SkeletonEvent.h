// One firing of an event by an animation: the event's data and the animation time it sits at.
#pragma once
#include "runtime/skeleton/EventData.h"

namespace rt {

struct SkeletonEvent {
    const EventData* data = nullptr;
    double time = 0;
};

} // namespace rt
