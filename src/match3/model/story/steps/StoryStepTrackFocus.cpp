/*
 * Gives the focus step its type; loading and saving are inherited.
 */
#include "match3/model/story/steps/StoryStepTrackFocus.h"

namespace match3 {

StoryStepTrackFocus::StoryStepTrackFocus() : StoryStepTrack(std::string(TYPE_FOCUS)) {}

} // namespace match3
