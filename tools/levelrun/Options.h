// What one invocation of the level runner asks for: the level, the run's settings and the items
// to print. Filled by OptionsParser; the defaults are those of a plain run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace levelrun {

// One token of --moves. x and y are the cell's column and row.
struct MoveToken {
    enum class Kind { Drag, Tap, Wait, Frames, Booster };
    enum class Direction { Left, Right, Up, Down };

    Kind kind = Kind::Wait;
    int x = 0;
    int y = 0;
    Direction direction = Direction::Left;
    std::uint64_t frames = 0;
    // The booster's type key; x and y are its cell when `aimed`.
    std::string booster;
    bool aimed = false;
};

struct Options {
    enum class Print { Board, Doc, Events, Moves, Objectives, Result, Hash, Search };
    enum class Pick { Best, Random };
    enum class Continue { Never, Always };

    // A file path, or "-" for standard input.
    std::string level;
    std::uint64_t seed = 1;
    double difficulty = 0;
    bool editor = false;
    bool play = true;
    // Frame length in seconds.
    double dt = 1.0 / 60;
    // Play exactly this many frames instead of waiting for the board to come to rest; after the
    // moves when moves are played.
    std::optional<std::uint64_t> frames;
    // The most frames a wait for rest may take before the run counts as stuck.
    std::uint64_t maxFrames = 200000;
    // Played in order after the opening; empty without --moves.
    std::vector<MoveToken> moves;
    bool movesGiven = false;
    // Moves are sent while the board still falls instead of after it came to rest.
    bool noWait = false;
    // Moves taken from the engine's move search.
    std::optional<std::uint64_t> autoMoves;
    Pick pick = Pick::Best;
    // The player's boosters, in the order given: type key and count.
    std::vector<std::pair<std::string, std::uint32_t>> boosters;
    // Type keys of the boosters used when the board opens.
    std::vector<std::string> select;
    // Whether a failure's continue offer is taken (and paid for by the runner).
    Continue continueOffer = Continue::Never;
    // Where the moves played are written, with their frames.
    std::string record;
    // A recording whose moves are played at their frames instead of --moves or --auto.
    std::string replay;
    // In the order asked, each at most once.
    std::vector<Print> prints;
    // The board and the objectives are printed at every idle too, not only at the end.
    bool everyIdle = false;
    bool json = false;
    bool checkRoundTrip = false;
    bool help = false;
    // The board presentation's views of the edition run or the match-3 (engine) run; none: the
    // headless views.
    enum class View { None, Edition, Engine };
    View view = View::None;
    // With a view: the frame at this run time drawn offscreen into `out`, at `shotScale` of the
    // design size; the board's art read from the asset folder.
    std::optional<double> shotAt;
    std::string out;
    double shotScale = 0.5;
    std::string assets = "assets";

    bool wants(Print item) const {
        for (Print p : prints)
            if (p == item)
                return true;
        return false;
    }
};

} // namespace levelrun
