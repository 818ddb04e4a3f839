// Fills the match-3 theme's story makers: the dialogue bubble that holds the parts the theme drew.
// Called by the overlay before it asks for its bubbles; a maker already set stays.
#pragma once

namespace match3 {

class StoryViewMakers {
public:
    StoryViewMakers() = delete;

    static void install();
};

} // namespace match3
