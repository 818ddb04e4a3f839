// The story player of an app without one: nothing to play on.
#pragma once

#include "match3/controller/app/seams/IVCStory.h"

namespace match3 {

class NullVCStory : public IVCStory {
public:
    orvane::Promise<void> playOn() override { return orvane::Promise<void>::resolvedWith(); }
};

} // namespace match3
