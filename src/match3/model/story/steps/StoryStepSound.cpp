/*
 * Reads and writes a sound's name and volume on top of the common step fields.
 */
#include "match3/model/story/steps/StoryStepSound.h"

#include "match3/model/story/StoryJSON.h"

namespace match3 {

StoryStepSound::StoryStepSound() : StoryStep(std::string(TYPE_SOUND)) {}

void StoryStepSound::setup(const orvane::Value& config) {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.model.story.steps.StoryStepSound"));
    StoryStep::setup(config);
    sound = StoryJSON::optionalText(config, "so", log);
    const double read = StoryJSON::number(config, "v", 1, log);
    // 0 counts as not given, and toJSON leaves out a volume of 1 because this reads its absence as
    // 1 again.
    volume = read == 0 ? 1 : read;
}

orvane::Value StoryStepSound::toJSON() const {
    orvane::Value out = StoryStep::toJSON();
    out["so"] = sound ? orvane::Value(*sound) : orvane::Value();
    if (volume != 1)
        out["v"] = StoryJSON::write(volume);
    return out;
}

} // namespace match3
