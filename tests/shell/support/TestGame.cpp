/*
 * Builds a game whose display and dialogs are doubles, and lets a test replace its loading and
 * theme hooks by setting a function.
 */
#include "shell/support/TestGame.h"

#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"

namespace shell_testing {

TestGame::TestGame(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite,
                   std::shared_ptr<orvane::ExternalAPI> external)
    : MiniGame(BUILD, std::move(sprite), std::move(external), "Test Game") {
    buildHash = "15:3";
    recordingUi = std::make_shared<RecordingUiHost>(this);
    ui = recordingUi;
    surface = std::make_shared<orvane::NullDisplaySurface>();
    // The base constructor must have made the scene by now, since it is used here.
    scene->surface = surface;
}

} // namespace shell_testing

namespace shell_testing {

orvane::Promise<bool> TestGame::loadConnected() {
    ++loadConnectedRuns;
    return onLoadConnected ? onLoadConnected() : MiniGame::loadConnected();
}

std::shared_ptr<orvane::ThemeHost> TestGame::createTheme(const std::string& lang) {
    return makeTheme ? makeTheme(lang) : MiniGame::createTheme(lang);
}

void TestGame::ready() {
    ++readyRuns;
    // Read at this moment because the queuing state may change once ready has returned.
    messagesHeldAtReady = polling->queuing();
}

} // namespace shell_testing
