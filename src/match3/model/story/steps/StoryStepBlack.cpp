/*
 * Sets the delay for the steps beside it at construction.
 */
#include "match3/model/story/steps/StoryStepBlack.h"

namespace match3 {

StoryStepBlack::StoryStepBlack() : StoryStepText(std::string(TYPE_BLACK)) {
    delayNext = DELAY_NEXT;
}

} // namespace match3
