// The base of the one-shot presets: a from/to animation meant to be played once.
#pragma once

#include "orvane/scene/animations/BaseAnimation.h"

namespace orvane {

class OnceAnimation : public BaseAnimation {
public:
    using BaseAnimation::BaseAnimation;
};

} // namespace orvane
