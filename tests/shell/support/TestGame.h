// A small game on the shell for end-to-end tests: build 1.2 ("15:3"), the recording UI host, the
// headless display surface, and a ready hook that counts its runs.
#pragma once

#include "orvane/minigames/MiniGame.h"
#include "shell/support/ShellDoubles.h"

#include <memory>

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

protected:
    void ready() override { ++readyRuns; }
};

} // namespace shell_testing
