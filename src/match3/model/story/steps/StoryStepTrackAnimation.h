// Plays an animation on track entities or sets their state; with the mode "once_wait" the story
// waits for the animation to end.
#pragma once

#include "match3/model/story/steps/StoryStepTrackEntity.h"

namespace match3 {

class StoryStepTrackAnimation : public StoryStepTrackEntity {
public:
    static constexpr std::string_view ANIM_REPEAT = "repeat";
    static constexpr std::string_view ANIM_ONCE = "once";
    static constexpr std::string_view ANIM_ONCE_WAIT = "once_wait";

    StoryStepTrackAnimation();

    // The state's "file"; empty when it has none.
    std::string file() const;
    // A named animation ("a" not empty) in the mode "once_wait".
    bool requiresWait() const override;
};

} // namespace match3
