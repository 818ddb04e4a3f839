// A black screen with a title between scenes; the steps that go "with" it start 1.5 s later, while
// the screen is black.
#pragma once

#include "match3/model/story/steps/StoryStepText.h"

namespace match3 {

class StoryStepBlack : public StoryStepText {
public:
    static constexpr double DELAY_NEXT = 1.5;

    StoryStepBlack();
};

} // namespace match3
