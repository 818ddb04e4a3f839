// Plays a track sound; the story goes on at once.
#pragma once

#include "match3/model/story/StoryStep.h"

#include <optional>

namespace match3 {

class StoryStepSound : public StoryStep {
public:
    StoryStepSound();

    std::optional<std::string> sound;
    // 1 is the sound's own level.
    double volume = 1;

    // A missing or zero "v" reads as 1.
    void setup(const orvane::Value& config) override;
    // Always writes "so" (null without a sound); "v" only when it is not 1.
    orvane::Value toJSON() const override;
};

} // namespace match3
