// The shell tests' fixture: a manual-clock loop, records in a temporary folder, the log's lines,
// a classic stage with the game's sprite, the scripted device and network extensions under a
// facade of doubles, and MiniGame::boot, which counts its runs and builds a new facade and game.
// Class-wide values of the shell are put back afterwards.
#pragma once

#include "common/ManualLoop.h"
#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameScene.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "shell/support/TestGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
class ExternalAPI;
}
namespace rt {
class ScriptedNetworkInfo;
}

namespace shell_testing {

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // A facade of doubles over the fixture's scripted extensions; device is its device service.
    std::shared_ptr<orvane::ExternalAPI> makeFacade();
    // A TestGame on a new facade, made as the entry makes a game.
    std::shared_ptr<TestGame> makeGame();
    // Starts the game's display and runs the loop until it has started.
    void startDisplay(TestGame& game);

    // Lines of the log that hold the text.
    std::size_t logCount(std::string_view text) const;
    bool logHolds(std::string_view text) const { return logCount(text) > 0; }

    testing_support::ManualLoop loop;
    testing_support::TempDir data;
    std::vector<std::string> lines;
    std::shared_ptr<rt::classic::Stage> stage;
    std::shared_ptr<rt::classic::Sprite> sprite;
    std::shared_ptr<rt::ScriptedDevice> native;
    std::shared_ptr<rt::ScriptedNetworkInfo> networkInfo;
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::shared_ptr<TestDevice> device;
    int boots = 0;
    std::shared_ptr<TestGame> game;
};

} // namespace shell_testing
