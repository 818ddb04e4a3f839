// The story library's entries of the app's factory table: the story and track controllers and the
// track view-controller.
#pragma once

namespace match3 {

struct CMainFactories;

class StoryFactories {
public:
    StoryFactories() = delete;

    // Fills the story, track and track view entries; the others stay as they are.
    static void addTo(CMainFactories& factories);
};

} // namespace match3
