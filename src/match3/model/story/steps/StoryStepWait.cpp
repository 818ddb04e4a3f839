/*
 * Reads and writes the length of a pause in seconds.
 */
#include "match3/model/story/steps/StoryStepWait.h"

#include "match3/model/story/StoryJSON.h"

namespace match3 {

StoryStepWait::StoryStepWait() : StoryStep(std::string(TYPE_WAIT)) {}

void StoryStepWait::setup(const orvane::Value& config) {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.model.story.steps.StoryStepWait"));
    StoryStep::setup(config);
    const double read = StoryJSON::number(config, "seconds", 1, log);
    // 0 is replaced by 1, so a record cannot ask for a pause of no length; 0.5 stays 0.5.
    seconds = read == 0 ? 1 : read;
}

orvane::Value StoryStepWait::toJSON() const {
    orvane::Value out = StoryStep::toJSON();
    out["seconds"] = StoryJSON::write(seconds);
    return out;
}

} // namespace match3
