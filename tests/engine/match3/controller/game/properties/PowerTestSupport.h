// Boards for the power, cell and input tests: an edition run read from a small grid of cell
// texts, the board drawn back as text, and a cell view-controller that records its plays.
#pragma once

#include "engine/LevelTestSupport.h"
#include "match3/controller/game/seams/NullVCCell.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/types/TypePowerful.h"

#include <string>
#include <vector>

namespace power_test {

using level_test::LevelRun;
using level_test::Value;
using match3::Cell;
using match3::Gem;
using Log = std::vector<std::string>;

class RecordingVCCell : public match3::NullVCCell {
public:
    RecordingVCCell(match3::CGameRun& run, Log& log) : NullVCCell(run), log(log) {}

    std::shared_ptr<rt::Animatable> playLayerPeel(Cell& cell) override { return note("peel", cell); }
    std::shared_ptr<rt::Animatable> playLayerDeath(Cell& cell) override { return note("layerDeath", cell); }
    std::shared_ptr<rt::Animatable> playHiddenDeath(Cell& cell) override { return note("hiddenDeath", cell); }
    std::shared_ptr<rt::Animatable> playLayerAdd(Cell& cell) override { return note("layerAdd", cell); }
    std::shared_ptr<rt::Animatable> playWallBreak(match3::Wall& wall) override {
        log.push_back("wallBreak " + std::to_string(wall.fx) + "," + std::to_string(wall.fy));
        return nullptr;
    }

    Log& log;

private:
    std::shared_ptr<rt::Animatable> note(const char* what, const Cell& cell) {
        log.push_back(std::string(what) + " " + std::to_string(cell.gridX) + "," + std::to_string(cell.gridY));
        return nullptr;
    }
};

// Rows of `width` cells; every entry is a cell of the level document.
inline std::unique_ptr<LevelRun> readBoard(unsigned width, Value cells, Value extra = Value::object(),
                                           Log* log = nullptr, std::uint64_t seed = 1, double difficulty = 0) {
    const auto height = static_cast<unsigned>(cells.size()) / width;
    return level_test::readLevel(level_test::document(width, height, std::move(cells), std::move(extra)), seed, false,
                                 difficulty, [log](pwk::CGameRunnerPWK& run) {
                                     if (log != nullptr)
                                         run.vccell = std::make_shared<RecordingVCCell>(run, *log);
                                 });
}

// A full board of `width` × `height` plain gems in four colours (no three in a row), with the
// given cells replaced.
inline Value plainCells(unsigned width, unsigned height, std::vector<std::pair<unsigned, Value>> replaced = {}) {
    static const char* const colours[] = {"red", "blue", "green", "yellow"};
    Value cells = Value::array();
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            cells.push_back(colours[(x + 2 * y) % 4]);
    for (auto& [index, cell] : replaced)
        cells[index] = cell;
    return cells;
}

inline Value powerful(Value power) {
    return {{"gem", {{"type", "powerful"}, {"power", std::move(power)}}}};
}

// '.' an empty cell, 'P' a power gem, 'o' any other gem; rows joined by "/".
inline std::string board(const match3::Grid& grid) {
    std::string out;
    for (unsigned y = 0; y < grid.cellsY; ++y) {
        if (y > 0)
            out += '/';
        for (unsigned x = 0; x < grid.cellsX; ++x) {
            const Gem* gem = grid.getGem(static_cast<int>(x), static_cast<int>(y));
            out += gem == nullptr ? '.' : gem->power ? 'P' : 'o';
        }
    }
    return out;
}

inline std::shared_ptr<match3::Death> plainDeath(Gem& gem) {
    return std::make_shared<match3::Death>(gem);
}

// Sets the gem off: it dies with a plain death and its power fires.
inline void fire(LevelRun& level, int x, int y) {
    Gem& gem = level.gem(x, y);
    level.cgem().kill(gem, plainDeath(gem));
}

} // namespace power_test
