// An endless swing between two sets of values, `time` seconds each way; the target stands on
// the start values from the moment it is made.
#pragma once

#include "orvane/scene/animations/BaseAnimation.h"

namespace orvane {

class CycledAnimation : public BaseAnimation {
public:
    // Without an ease, sine in-out.
    CycledAnimation(std::shared_ptr<rt::DisplayObject> target, rt::TweenVars from, rt::TweenVars to, double time = 1,
                    rt::EaseFn ease = nullptr);
};

} // namespace orvane
