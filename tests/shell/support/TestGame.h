// A small game on the shell for end-to-end tests: build 1.2 ("15:3"), the recording UI host, the
// headless display surface, a loading hook the test may replace, and a ready hook that counts its
// runs and notes whether server messages were still held back then.
#pragma once

#include "orvane/minigames/MiniGame.h"
#include "shell/support/ShellDoubles.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {
class NullDisplaySurface;
}

namespace shell_testing {

class TestGame : public orvane::MiniGame {
public:
    static constexpr double BUILD = 1.2;

    TestGame(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite,
             std::shared_ptr<orvane::ExternalAPI> external);

    // The same object as ui.
    std::shared_ptr<RecordingUiHost> recordingUi;
    // The same object as scene->surface.
    std::shared_ptr<orvane::NullDisplaySurface> surface;
    int readyRuns = 0;
    bool messagesHeldAtReady = false;
    // Replaces the loading hook once logged in; none resolves true.
    std::function<orvane::Promise<bool>()> onLoadConnected;
    int loadConnectedRuns = 0;
    // Replaces the theme made for a language; none gives the shell's null theme.
    std::function<std::shared_ptr<orvane::ThemeHost>(const std::string&)> makeTheme;

    std::shared_ptr<orvane::ThemeHost> createTheme(const std::string& lang) override;

protected:
    orvane::Promise<bool> loadConnected() override;
    void ready() override;
};

} // namespace shell_testing
