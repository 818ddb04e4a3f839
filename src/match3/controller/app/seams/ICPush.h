// What the meta-game asks of the push controller beside the shell's: the lives notification
// planned for the moment all lives are back, or cancelled at full lives. The push controller of
// the game implements it; NullCPush stands in.
#pragma once

#include "orvane/minigames/seams/IMiniGamePush.h"

namespace match3 {

class ICPush : public orvane::IMiniGamePush {
public:
    using IMiniGamePush::IMiniGamePush;

    // Called after every change of the lives.
    virtual void lives() = 0;
};

} // namespace match3
