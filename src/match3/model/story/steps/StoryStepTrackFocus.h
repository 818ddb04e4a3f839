// Moves the track's camera onto entities.
#pragma once

#include "match3/model/story/steps/StoryStepTrack.h"

namespace match3 {

class StoryStepTrackFocus : public StoryStepTrack {
public:
    StoryStepTrackFocus();
};

} // namespace match3
