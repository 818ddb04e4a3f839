/*
 * Holds what the track steps share: the choice of entities, the zoom and the entity state, read by
 * setup and written by toJSON. The selector is spread over three texts, where an empty one counts
 * as unset.
 */
#include "match3/model/story/steps/StoryStepTrack.h"

#include "match3/model/story/StoryJSON.h"
#include "match3/model/story/steps/StoryStepTrackFocus.h"
#include "match3/model/track/TrackEntity.h"

namespace match3 {

using orvane::Value;

StoryStepTrack::StoryStepTrack(std::string type) : StoryStep(std::move(type)) {}

orvane::Log& StoryStepTrack::log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.model.story.steps.StoryStepTrack"));
    return log;
}

unsigned StoryStepTrack::getZoomMinDistance(const StoryStepTrack& step) {
    // Decided by the object's class, not its type text, so classes derived from the focus step get
    // its distance too.
    return dynamic_cast<const StoryStepTrackFocus*>(&step) ? ZOOM_MIN_DISTANCE_FOCUS : ZOOM_MIN_DISTANCE;
}

void StoryStepTrack::setup(const Value& config) {
    StoryStep::setup(config);
    id = StoryJSON::text(config, "i", "", log());
    group = StoryJSON::text(config, "g", "", log());
    groupFile = StoryJSON::text(config, "f", "", log());
    // The current zoom is the fallback, so a missing or zero "z" changes nothing.
    const double read = StoryJSON::number(config, "z", zoom, log());
    if (read != 0)
        zoom = read;
    // Without "s" the state stays as the constructor left it: null here, an empty object in the
    // entity steps.
    if (StoryJSON::find(config, "s"))
        state = StoryJSON::object(config, "s", log());
}

Value StoryStepTrack::toJSON() const {
    Value out = StoryStep::toJSON();
    if (!group.empty())
        out["g"] = group;
    else if (!groupFile.empty())
        out["f"] = groupFile;
    else
        out["i"] = id.empty() ? Value() : Value(id);
    if (zoom != 1)
        out["z"] = StoryJSON::write(zoom);
    // An empty object still writes "s"; a null state does not.
    if (state.is_object())
        out["s"] = TrackEntity::getStateJSON(state);
    return out;
}

std::string StoryStepTrack::identifier() const {
    // The id comes first here, and the result is empty only when all three texts are.
    if (!id.empty())
        return id;
    if (!group.empty())
        return group;
    return groupFile;
}

bool StoryStepTrack::requiresFocus() const {
    return sequence == SEQUENCE_AFTER;
}

std::string StoryStepTrack::selectType() const {
    if (!group.empty())
        return "group";
    if (!groupFile.empty())
        return "file";
    return "id";
}

} // namespace match3
