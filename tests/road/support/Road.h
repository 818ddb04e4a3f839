// Road tests: the shipped game started in this process as a player starts it, and played only as a
// player plays it.
//
// `road::play` runs `pwk::GameProgram` (Main's real factory table, the stand-in server in this process
// on a free loopback port) offscreen, with the sample settings, its records and the stand-in's
// database in a `road::GameData` folder (XDG_DATA_HOME). The road's body gets a `road::Player`: it
// finds what the screen shows in the display tree (both the GPU display and the classic layer), taps
// and drags there with SDL mouse events pushed into the window's event queue, and waits, while the
// game's own loop runs, for what the game does in answer. Nothing in a road calls a controller,
// replaces a seam or uses a double. Afterwards the road reads what the stand-in holds (`GameData`).
//
//     road::GameData data;
//     road::play(data, [](road::Player& player) {
//         player.tapButton(player.text("lib.general.ok"));     // waits until it is shown, then taps it
//         player.waitUntil("the board", [&] { return player.findCell(0, 0).has_value(); });
//         player.drag(*player.findCell(2, 3), *player.findCell(3, 3));
//         player.expectScreen("road_board");                      // tests/golden/road_board.png
//     });
//     EXPECT_EQ(data.actions("level/success").size(), 1u);
//
// No wait has a time limit: a road waits on the game's own signals and the display tree, and ctest's
// time-out ends a road that hangs (each wait prints what it waits for, so the log shows where). A step
// that cannot go on fails the test and ends the body; the program then closes as when its window is
// closed. ORVANE_UPDATE_GOLDENS=1 rewrites the goldens instead of comparing them.
#pragma once

#include "road/support/Player.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace road {

// The game's data folder of a road, fresh and removed afterwards; the program's records, its
// package and the stand-in's database live there. Several starts over one GameData are one player
// starting the game again.
class GameData {
public:
    // Points XDG_DATA_HOME at a new temporary folder (and clears ORVANE_DATA_HOME) until destroyed.
    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The stand-in's SQLite file.
    std::filesystem::path database() const;

    // What the stand-in holds, read from its database (while the game runs or after).
    // The bodies of the stored member actions of that name ("level/success"…), oldest first.
    std::vector<nlohmann::ordered_json> actions(const std::string& name) const;
    // The one member's row: "id", "premium" and the saved "data".
    nlohmann::ordered_json member() const;
    // The first column of each row of a read-only query with no parameters.
    std::vector<std::string> column(const std::string& sql) const;
    // Runs one statement with no parameters on the stand-in's database (while the game runs or
    // before): what the stand-in holds for another member, seeded as the road needs it.
    void execute(const std::string& sql) const;

    // What the stand-in holds of a player who has played on, set between two starts (the stand-in is
    // not running then) as the next start reads it: the one member's saved data merged with `patch`
    // (a JSON merge patch). For a road that needs a player further on than it can honestly play in
    // its time; coins and purchases stay the road's own.
    void mergeMemberData(const nlohmann::ordered_json& patch);

private:
    std::filesystem::path path_;
    std::optional<std::string> oldXdg_;
    std::optional<std::string> oldOwn_;
};

struct Options {
    // The window is scale × 540 × 960, as with the game's --scale.
    double scale = 1;
    // Time as the game's loop sees it: frames of exactly 1/60 s however long each takes to draw (a
    // manual clock), so that a road plays the same frame for frame; false runs the real clock.
    bool steppedTime = true;
    // The seed of the process's shared random source before the start: each level's board and the
    // hints drawn from it repeat from one run of a road to the next.
    std::uint64_t seed = 1;
    // The game's log on stderr as it is written, as with the game's --verbose, debug lines too
    // (also with ORVANE_ROAD_VERBOSE set).
    bool verbose = false;
    // Replies of the stand-in scripted before the body runs (a slow or failing server, the stand-in's
    // test switch then on), each as its "/_test/fail" takes them:
    // {{"path", "/action/payment"}, {"mode", "delay"}, {"ms", "3000"}}. They last for this start only.
    std::vector<std::map<std::string, std::string>> serverFaults;
};

// Starts the game over the data folder and runs the body as its player; returns the program's exit
// status once the body has returned and the program has ended (closing the window if the body left
// it open).
int play(GameData& data, const std::function<void(Player&)>& body, const Options& options = {});

// The loopback port of the stand-in the running game speaks to, for another member played through
// the stand-in's own client (tests/devserver/support/RestClient.h) beside the road's player.
int standInPort();

// Starts the story editor as an author starts it (`pwk::EditorProgram`: the game's start-up with the
// editor's host, a one-time editor credential and the stand-in in this process) over the data
// folder and runs the body as its author, as `play` does; the window is scale × 1620 × 960. What the
// editor saves and publishes stays in the data folder's stand-in, so that a `play` over the same
// GameData afterwards plays it:
//
//     road::edit(data, [](road::Player& author) {
//         author.tapButton("Publish");
//         …
//     });
//     road::play(data, [](road::Player& player) { … });   // the game shows what was published
//
// The editor's switches are static and stay set for the rest of its process; once it has ended
// they are put back as they were before it started, so that the game after it is the game as a
// player's own process starts it.
int edit(GameData& data, const std::function<void(Player&)>& body, const Options& options = {});

} // namespace road
