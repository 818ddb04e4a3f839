/*
 * Checks, through one recording screen, that toggles alternate between opening and closing the
 * installed screen, and that a fallback which stays closed answers when none is set.
 */
#include "orvane/log/LogScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using orvane::LogScreen;

namespace {

// A screen that notes what it is asked.
class RecordingScreen : public LogScreen {
public:
    void open() override { calls.push_back("open"), shown = true; }
    void close() override { calls.push_back("close"), shown = false; }
    bool isOpen() const override { return shown; }
    std::vector<std::string> calls;
    bool shown = false;
};

} // namespace

TEST(LogScreen, TogglesTheInstalledScreenAndFallsBackToShowingNothing) {
    // Headless: nothing to show, a toggle stays closed.
    LogScreen::shared().toggle();
    EXPECT_FALSE(LogScreen::shared().isOpen());

    auto screen = std::make_shared<RecordingScreen>();
    LogScreen::setShared(screen);
    LogScreen::shared().toggle();
    LogScreen::shared().toggle();
    LogScreen::shared().toggle();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"open", "close", "open"}));

    // The local pointer still owns the screen, so its address and call list can be read after it
    // is replaced. The count staying at three shows that the last toggle went elsewhere.
    LogScreen::setShared(nullptr);
    EXPECT_NE(&LogScreen::shared(), screen.get());
    LogScreen::shared().toggle();
    EXPECT_FALSE(LogScreen::shared().isOpen());
    EXPECT_EQ(screen->calls.size(), 3u);
}
