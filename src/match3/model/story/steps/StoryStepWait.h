// A pause of some seconds in a paragraph.
#pragma once

#include "match3/model/story/StoryStep.h"

namespace match3 {

class StoryStepWait : public StoryStep {
public:
    StoryStepWait();

    double seconds = 1;

    // A missing or zero "seconds" waits 1 s.
    void setup(const orvane::Value& config) override;
    // Always writes "seconds".
    orvane::Value toJSON() const override;
};

} // namespace match3
