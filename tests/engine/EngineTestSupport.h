// Shared fixtures of the engine tests: small boards drawn as text, and a run built from a level
// document with null views on a manual clock.
#pragma once

#include "common/ManualLoop.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/seams/NullCMain.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace match3 {
class Cell;
class Gem;
class Grid;
} // namespace match3

namespace engine_test {

// One character per cell, one string per row:
//   '.' empty cell conveying down   '#' disabled cell      'G' empty generator
//   'o' a movable gem               'X' a gem that can't move (closes its cell)
//   '>' '<' '^' 'T' empty cells conveying right, left, up, by teleport   'E' an empty exit
std::unique_ptr<match3::Grid> makeGrid(const std::vector<std::string>& rows);
std::shared_ptr<match3::Gem> makeGem(bool canMove = true, const std::string& colour = "red");

// Cells as "x,y" texts, for readable expectations.
std::string name(const match3::Cell* cell);
std::vector<std::string> names(const std::vector<match3::Cell*>& cells);

// A run of a level document, built with null views and seeded; the loop is current while it lives.
class RunHarness {
public:
    explicit RunHarness(orvane::Value document, std::uint64_t seed = 7, std::shared_ptr<match3::CGameRun> run = nullptr,
                        bool init = true);

    testing_support::ManualLoop loop;
    match3::NullCMain main;
    std::shared_ptr<match3::CGameRun> run;

    void build();
    match3::Grid& grid() const;
    match3::Gem* gem(int x, int y) const;
    // One fall step of exactly one tick through the run's frame update.
    void step(int count = 1);
    // The board as colour initials, "X" a gem that can't move, "." empty, "#" disabled; rows
    // joined by "/".
    std::string board() const;
};

} // namespace engine_test
