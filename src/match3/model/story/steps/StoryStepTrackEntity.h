// Changes the state of track entities; its state is always an object.
#pragma once

#include "match3/model/story/steps/StoryStepTrack.h"

namespace match3 {

class StoryStepTrackEntity : public StoryStepTrack {
public:
    // A state that reads as none stays the empty object.
    void setup(const orvane::Value& config) override;
    // Copies the changes onto the state, then drops every attribute whose value is false, 0, the
    // empty text, null or not a number: the editor clears an attribute by emptying it.
    void update(const orvane::Value& changes);

protected:
    explicit StoryStepTrackEntity(std::string type);
};

} // namespace match3
