/*
 * Turns rows of characters into a grid, and prints a run's grid back as text so that a test can
 * compare whole boards. A run is prepared in a fixed order: the random stream is seeded, the level
 * document is put on a new game, the game is given to the run, and then build() passes it to init.
 * A test that asks for no init can change the run first and must call build() itself. After that,
 * step() moves the run on and gem() and board() read the result from the run's own game.
 */
#include "engine/EngineTestSupport.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/levels/Level.h"

#include <stdexcept>

namespace engine_test {

using namespace match3;

std::shared_ptr<Gem> makeGem(bool canMove, const std::string& colour) {
    auto gem = std::make_shared<Gem>();
    gem->type = std::make_shared<TypeNormal>(colour);
    gem->canMove = canMove;
    return gem;
}

std::unique_ptr<Grid> makeGrid(const std::vector<std::string>& rows) {
    auto grid = std::make_unique<Grid>();
    const unsigned height = static_cast<unsigned>(rows.size());
    // The first row sets the width and any row of another length throws. No rows at all give a
    // grid of 0 by 0.
    const unsigned width = height == 0 ? 0 : static_cast<unsigned>(rows[0].size());
    grid->setSize(width, height);
    for (unsigned y = 0; y < height; ++y) {
        if (rows[y].size() != width)
            throw std::invalid_argument("makeGrid: ragged rows");
        for (unsigned x = 0; x < width; ++x) {
            const char c = rows[y][x];
            unsigned convey = Cell::CONVEY_DOWN;
            if (c == '>')
                convey = Cell::CONVEY_RIGHT;
            else if (c == '<')
                convey = Cell::CONVEY_LEFT;
            else if (c == '^')
                convey = Cell::CONVEY_UP;
            else if (c == 'T')
                convey = Cell::CONVEY_TELEPORT;
            // A character without a meaning of its own, such as a gem's, gives an enabled cell
            // that conveys down.
            auto cell = std::make_shared<Cell>(c != '#', c == 'G', convey);
            cell->gridX = x;
            cell->gridY = y;
            cell->isTrigger = c == 'E';
            grid->setCell(cell);
        }
    }
    // Gems wait for a second pass, so the whole grid has its cells before addGem() is first
    // called.
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const char c = rows[y][x];
            if (c != 'o' && c != 'X')
                continue;
            auto gem = makeGem(c == 'o');
            gem->x = x;
            gem->y = y;
            grid->addGem(gem);
        }
    }
    return grid;
}

std::string name(const Cell* cell) {
    return cell == nullptr ? "none" : std::to_string(cell->gridX) + "," + std::to_string(cell->gridY);
}

std::vector<std::string> names(const std::vector<Cell*>& cells) {
    std::vector<std::string> out;
    for (const Cell* cell : cells)
        out.push_back(name(cell));
    return out;
}

RunHarness::RunHarness(orvane::Value document, std::uint64_t seed, std::shared_ptr<CGameRun> made, bool init)
    : run(made ? std::move(made) : std::make_shared<CGameRunMatch3>()) {
    // Seeding comes before build(), so whatever init draws at random repeats for the same seed.
    run->random().seed(seed);
    auto game = std::make_shared<Game>();
    game->level->levelData = std::move(document);
    run->game = game;
    if (init)
        build();
}

void RunHarness::build() {
    run->init(main, run->game);
}

Grid& RunHarness::grid() const {
    return *run->game->grid;
}

Gem* RunHarness::gem(int x, int y) const {
    return grid().getGem(x, y);
}

void RunHarness::step(int count) {
    for (int i = 0; i < count; ++i)
        run->update(run->cfall->tick);
}

// The first matching test wins: a disabled cell hides its content, and a gem that can't move
// prints X whatever its colour. A movable gem without a type or match prints a question mark.
// Generators, exits and conveying cells print as plain empty ones, so the text can't always be fed
// back to makeGrid().
std::string RunHarness::board() const {
    std::string out;
    const Grid& g = grid();
    for (unsigned y = 0; y < g.cellsY; ++y) {
        if (y > 0)
            out += '/';
        for (unsigned x = 0; x < g.cellsX; ++x) {
            const Cell* cell = g.getCell(static_cast<int>(x), static_cast<int>(y));
            if (cell == nullptr || !cell->isEnabled)
                out += '#';
            else if (!cell->gem)
                out += '.';
            else if (!cell->gem->canMove)
                out += 'X';
            else if (cell->gem->type && !cell->gem->type->match.empty())
                out += cell->gem->type->match[0];
            else
                out += '?';
        }
    }
    return out;
}

} // namespace engine_test
