/*
 * Answers questions about an animation step straight from its state object, so changes made
 * through update count at once.
 */
#include "match3/model/story/steps/StoryStepTrackAnimation.h"

namespace match3 {

namespace {

std::string textOf(const orvane::Value& state, const char* key) {
    // A state that is no object, a missing key and a value that is not text all read as empty.
    if (!state.is_object())
        return {};
    const auto found = state.find(key);
    return found != state.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

StoryStepTrackAnimation::StoryStepTrackAnimation() : StoryStepTrackEntity(std::string(TYPE_ANIMATION)) {}

std::string StoryStepTrackAnimation::file() const {
    return textOf(state, "file");
}

bool StoryStepTrackAnimation::requiresWait() const {
    return !textOf(state, "a").empty() && textOf(state, "am") == ANIM_ONCE_WAIT;
}

} // namespace match3
