// The story library's entries of the app's factory table: the story, track and tasks controllers,
// the track view-controller and the task dialog flow.
#pragma once

namespace match3 {

struct CMainFactories;

class StoryFactories {
public:
    StoryFactories() = delete;

    // Fills the story, track, tasks, track view and task dialog entries; the others stay as they are.
    static void addTo(CMainFactories& factories);
};

} // namespace match3
