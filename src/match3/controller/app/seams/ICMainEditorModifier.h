// The story editor's hooks into the app controller: when one is installed its set-up and ready
// replace the game's, and it hears of each story paragraph played. The editor implements it.
#pragma once

#include "orvane/promise/Promise.h"

namespace match3 {

class ICMainEditorModifier {
public:
    virtual ~ICMainEditorModifier() = default;

    virtual orvane::Promise<void> setup() = 0;
    virtual void ready() = 0;
    virtual void beforeStory() = 0;
    virtual void afterStory() = 0;
};

} // namespace match3
