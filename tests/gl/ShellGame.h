// A game of the base shell on a 540 × 960 phone, its display started, for the shell's screenshots.
#pragma once

#include "common/ManualLoop.h"
#include "orvane/minigames/MiniGameScene.h"
#include "shellui/support/TestUi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gl_test {

// The body runs with the game, which is disposed after it.
void withShellGame(const std::function<void(shellui_testing::UiGame&, testing_support::ManualLoop&)>& body,
                   const std::vector<orvane::MiniGameScene::Size>& designSizes = {});

// While it lives, local time reads UTC and the clock stands at the given time, so that dates and
// times read the same on every machine.
class UtcClockAt {
public:
    explicit UtcClockAt(std::int64_t now);
    ~UtcClockAt();
    UtcClockAt(const UtcClockAt&) = delete;
    UtcClockAt& operator=(const UtcClockAt&) = delete;

private:
    std::string previousZone_;
};

} // namespace gl_test
