// Writes the items the level runner prints: as text, or as one JSON object per item (each
// event is an item) when asked for JSON.
#pragma once

#include "levelrun/Runner.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <ostream>

namespace match3 {
class Game;
class Grid;
} // namespace match3

namespace levelrun {

class EventLog;

class Printer {
public:
    Printer(std::ostream& out, bool json) : out_(&out), json_(json) {}

    void board(const match3::Grid& grid);
    // The level document the game writes.
    void doc(const orvane::Value& document);
    // "frame name arg…" per entry: the events, or the moves of the search ("frame search
    // priority token", "frame search none").
    void events(const EventLog& log);
    // "idle N frame F": what is printed next is the board at that idle.
    void idle(unsigned idle, std::uint64_t frame);
    // "move N TOKEN" for a move counted, "played TOKEN: counts no move" for a free tap,
    // "refused TOKEN: reason" for one refused.
    void moves(const std::vector<Runner::PlayedMove>& played);
    // "objective TYPE state=none|success|failure" and its counters, one line per objective.
    void objectives(const match3::Game& game);
    // "result type=… score=… stars=… coins=… moves_left=… frames=… idles=… moves=…"; the type
    // is "none" while the level is undecided, and the counters then are the game's own.
    void result(const Runner& runner);
    void hash(const std::string& hash);

private:
    void line(const orvane::Value& item);

    std::ostream* out_;
    bool json_;
};

} // namespace levelrun
