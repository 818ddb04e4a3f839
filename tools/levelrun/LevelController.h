// The level controller of the level runner: the edition's headless runs, whose view-controllers
// are the recording ones when an event log is given (with a view, the board presentation's), and whose own events go to
// the event log and the search log when given; a prompt takes the aimed cell and a continue offer is taken or closed as
// asked.
#pragma once

#include "levelrun/Options.h"
#include "levelrun/seams/ViewPlays.h"
#include "pwk/controller/game/NullCGamePWK.h"

#include <filesystem>
#include <memory>

namespace levelrun {

class EventLog;

// What a --view run gets: the kind of run whose board views it plays with, the watch of the waited
// plays (with --print events) and the board atlas of a shot.
struct ViewSetup {
    Options::View kind = Options::View::Edition;
    ViewWatch watch;
    std::shared_ptr<rt::TextureAtlas> atlas;
    // The game screen's bars and background of a shot.
    std::shared_ptr<rt::TextureAtlas> mainAtlas;
    std::shared_ptr<rt::Texture> background;
    // Where the board's and the booster skeletons are read from.
    std::filesystem::path assets;
};

class LevelController : public pwk::NullCGamePWK {
public:
    LevelController(match3::ICMain& cmain, EventLog* events, EventLog* search, bool acceptContinue,
                    const ViewSetup* view = nullptr)
        : NullCGamePWK(cmain), events_(events), search_(search), acceptContinue_(acceptContinue), view_(view) {}

    std::shared_ptr<match3::CGameRun> createRunner() override;

private:
    // The run given the board presentation's view-controllers of its kind.
    std::shared_ptr<match3::CGameRun> createViewRunner(std::shared_ptr<match3::CGameRun> run);

    EventLog* events_;
    EventLog* search_;
    bool acceptContinue_;
    const ViewSetup* view_;
};

} // namespace levelrun
