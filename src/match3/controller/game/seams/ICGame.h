// The level controller's making of runs: createRunner picks the run's class, createGame builds
// a run of a level. The app's level flow derives from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace match3 {

class CGameRun;
class ICMain;
class Level;

class ICGame {
public:
    explicit ICGame(ICMain& cmain) : cmain(&cmain) {}
    virtual ~ICGame() = default;
    ICGame(const ICGame&) = delete;
    ICGame& operator=(const ICGame&) = delete;

    ICMain* cmain;
    // The seed of each new run's random stream; when unset each run draws one from the
    // process-wide stream.
    std::optional<std::uint64_t> seed;

    virtual std::shared_ptr<CGameRun> createRunner() = 0;
    // A new game of the level and difficulty, a run from createRunner, prepareRun, then the run's
    // init. Errors of the level document escape.
    std::shared_ptr<CGameRun> createGame(std::shared_ptr<Level> level, double difficulty = 0, bool editorMode = false);

protected:
    // Between the making of a run and its init, where a layer above replaces its view-controllers.
    virtual void prepareRun(CGameRun&) {}
};

} // namespace match3
