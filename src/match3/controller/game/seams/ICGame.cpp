/*
 * Builds a run in a fixed order: game data, runner, random seed, the prepareRun hook, then init,
 * which takes over the game.
 */
#include "match3/controller/game/seams/ICGame.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/games/Game.h"
#include "runtime/random/Random.h"

#include <stdexcept>

namespace match3 {

std::shared_ptr<CGameRun> ICGame::createGame(std::shared_ptr<Level> level, double difficulty, bool editorMode) {
    auto game = std::make_shared<Game>();
    game->level = std::move(level);
    game->difficulty = difficulty;
    std::shared_ptr<CGameRun> run = createRunner();
    if (!run)
        throw std::logic_error("createGame: createRunner made no run");
    // Seeded ahead of prepareRun and init, so whatever they draw from this stream already follows
    // the seed.
    run->random().seed(seed ? *seed : rt::Random::shared().nextBits());
    prepareRun(*run);
    run->init(*cmain, std::move(game), editorMode);
    return run;
}

} // namespace match3
