// The story library's entries of the app's factory table: the story, track and tasks controllers,
// the story player, the track view-controller, the task dialog flow and the main screen's track
// view and dialogue overlay. The game, the story editor, the tools and the tests all take their
// story from here, so that the track view on screen is the one the track view-controller moves
// and the overlay the one the story player drives.
#pragma once

namespace match3 {

struct CMainFactories;

class StoryFactories {
public:
    StoryFactories() = delete;

    // The engine's story: picture characters, the plain task list. Fills the story entries; the
    // others stay as they are.
    static void addTo(CMainFactories& factories);
    // The same with the edition's story player (skeletal characters) and task flow (its reward
    // header), as the game ships.
    static void addEditionTo(CMainFactories& factories);
};

} // namespace match3
