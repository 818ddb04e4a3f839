// The level flow's test doubles: a level view-controller that notes the flow's hooks and offers a
// scripted number of retries, and a driver that the play flow gives every run it makes (through the
// factory table's board views entry, after the views) and that plays each run on the manual clock:
// the engine's best move at every rest, or a losing game on a move limit cut to one, or a quit; a
// won level's final scene gets its tap.
#pragma once

#include "match3/controller/app/seams/IVCLevels.h"
#include "match3/viewcontroller/VCController.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {
class CGameRun;
}

namespace levels_testing {

// "toGame", "toTrack", "unload ID", "success COINS", "end TYPE", "next ID TYPE", "retry ID".
class RecordingVCLevels : public match3::VCController, public match3::IVCLevels {
public:
    explicit RecordingVCLevels(match3::CMain* cmain) : VCController(cmain) {}

    std::vector<std::string> calls;
    // How many failed results the preview takes up again through the lives gate; any other is closed.
    int retries = 0;

    orvane::Promise<void> transitionLevelListToGame(std::shared_ptr<match3::IVGame> vgame) override;
    orvane::Promise<void> transitionGameToLevelList() override;
    orvane::Promise<bool> showLevelSuccess(std::shared_ptr<match3::LevelResult> result) override;
    orvane::Promise<std::shared_ptr<match3::LevelResult>>
    playLevelEnd(std::shared_ptr<match3::LevelResult> result) override;
    orvane::Promise<std::shared_ptr<match3::LevelNext>> playLevelNext(std::shared_ptr<match3::LevelNext> next) override;
    orvane::Promise<std::shared_ptr<match3::LevelNext>>
    showLevelDialog(std::shared_ptr<match3::Level> level, std::shared_ptr<match3::LevelResult> result) override;
    void unloadLevel(std::shared_ptr<match3::Level> level) override;
    // The task flow's way in is not taken here: closed at once.
    orvane::Promise<std::shared_ptr<match3::LevelNext>> showLevel(std::shared_ptr<match3::Level>) override {
        return orvane::Promise<std::shared_ptr<match3::LevelNext>>::rejectedWith("cancelled");
    }
    std::shared_ptr<match3::VLevelPreviewDialog> previewDialog() const override { return nullptr; }
    rt::Signal<std::shared_ptr<match3::VLevelPreviewDialog>>& previewShown() override { return previewShown_; }
    void dispose() override { VCController::dispose(); }

private:
    rt::Signal<std::shared_ptr<match3::VLevelPreviewDialog>> previewShown_;
};

class RunDriver {
public:
    enum class Play { Win, Lose, Quit };

    // How each run in turn is played; the last one for every later run.
    std::vector<Play> plays{Play::Win};
    // Runs given, and whether each had not been through its init yet.
    int runs = 0;
    bool allBeforeInit = true;
    // Moves sent to the board.
    int moves = 0;

    // Takes the run over before its init.
    void give(match3::CGameRun& run);
    // Plays the latest run one step: a move when it has come to rest since the last one.
    void pump();

private:
    struct Driven {
        std::weak_ptr<match3::CGameRun> run;
        Play play = Play::Win;
        unsigned idles = 0;
        unsigned movedAt = 0;
        bool started = false;
        bool tapped = false;
    };
    static void watchIdle(const std::shared_ptr<Driven>& driven);
    bool send(match3::CGameRun& run, bool best);

    std::shared_ptr<Driven> current_;
};

} // namespace levels_testing
