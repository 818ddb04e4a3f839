/*
 * Adds one text key to the common step fields; derived steps extend setup and toJSON by calling
 * these first.
 */
#include "match3/model/story/steps/StoryStepText.h"

#include "match3/model/story/StoryJSON.h"

namespace match3 {

StoryStepText::StoryStepText(std::string type) : StoryStep(std::move(type)) {}

orvane::Log& StoryStepText::log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.model.story.steps.StoryStepText"));
    return log;
}

void StoryStepText::setup(const orvane::Value& config) {
    StoryStep::setup(config);
    // A missing "k" gives the empty text, which toJSON leaves out again.
    key = StoryJSON::text(config, "k", "", log());
}

orvane::Value StoryStepText::toJSON() const {
    orvane::Value out = StoryStep::toJSON();
    if (!key.empty())
        out["k"] = key;
    return out;
}

} // namespace match3
