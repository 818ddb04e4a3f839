/*
 * Creates steps from JSON and handles the two keys that all kinds share, "t" and "sq". fromJSON()
 * picks the class by "t" and then calls the virtual setup(), through which a kind can read keys of
 * its own. clone() is a round trip through toJSON() and fromJSON(), so state that toJSON() does
 * not write is not carried into the copy.
 */
#include "match3/model/story/StoryStep.h"

#include "match3/model/story/StoryJSON.h"
#include "match3/model/story/steps/StoryStepBlack.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepSound.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/story/steps/StoryStepTrackFocus.h"
#include "match3/model/story/steps/StoryStepWait.h"

namespace match3 {

using orvane::Value;

namespace {

orvane::Log& log() {
    // Looked up on first use, so it does not depend on the order in which static objects are
    // initialised.
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.model.story.StoryStep"));
    return log;
}

std::shared_ptr<StoryStep> make(const std::string& t) {
    if (t == "a" || t == "animation")
        return std::make_shared<StoryStepTrackAnimation>();
    if (t == "f" || t == "focus")
        return std::make_shared<StoryStepTrackFocus>();
    if (t == "s" || t == "sound")
        return std::make_shared<StoryStepSound>();
    if (t == "w" || t == "wait")
        return std::make_shared<StoryStepWait>();
    if (t == "b" || t == "black")
        return std::make_shared<StoryStepBlack>();
    return std::make_shared<StoryStepDialogue>();
}

} // namespace

StoryStep::StoryStep(std::string type) : type(std::move(type)) {}

std::shared_ptr<StoryStep> StoryStep::fromJSON(const Value& json) {
    // Only a warning: "t" is then looked up in a value without keys, gives the default and leads
    // to a dialogue step.
    if (!json.is_object())
        StoryJSON::wrongType(log(), "step", "an object", json, "a dialogue step");
    auto step = make(StoryJSON::text(json, "t", TYPE_DEFAULT, log()));
    step->setup(json);
    return step;
}

void StoryStep::setup(const Value& config) {
    // A missing, empty or wrongly typed "sq" leaves the sequence as it was, which is "after" on a
    // new step.
    std::string read = StoryJSON::text(config, "sq", "", log());
    if (!read.empty())
        sequence = std::move(read);
}

Value StoryStep::toJSON() const {
    Value out = Value::object();
    // Values left out here must match what reading assumes: no "t" makes a dialogue step, and no
    // "sq" keeps the member's initial "after".
    if (!type.empty() && type != TYPE_DIALOGUE)
        out["t"] = type;
    if (!sequence.empty() && sequence != SEQUENCE_AFTER)
        out["sq"] = sequence;
    return out;
}

std::string StoryStep::identifier() const {
    return type;
}

bool StoryStep::requiresFocus() const {
    return false;
}

bool StoryStep::requiresWait() const {
    return false;
}

std::shared_ptr<StoryStep> StoryStep::clone() const {
    return fromJSON(toJSON());
}

} // namespace match3
