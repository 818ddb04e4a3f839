/*
 * Drives a Timer bound to a Text field through simulated frames and checks its value, the shown
 * text and the two signals together. setTime starts a count, frames() lets it run, and the
 * fixture's counters tell how often it reported. Time comes from the test loop, so elapsed time
 * can be worked out exactly.
 */
#include "orvane/scene/text/Timer.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/TimeUtils.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <string>

using orvane::Text;
using orvane::Timer;

namespace {

class TimerTest : public ui_test::DisplayTest {
protected:
    // Must stay declared before timer: members are initialised in this order, and timer's
    // initialiser reads field.
    std::shared_ptr<Text> field = root().addChild(std::make_shared<Text>(200, 40));
    Timer timer{field, std::string("FULL")};
    int updates = 0;
    int completions = 0;

    TimerTest() {
        timer.signalUpdate.add([this] { ++updates; });
        timer.signalComplete.add([this] { ++completions; });
    }
    static std::string formatted(double ms) { return orvane::TimeUtils::time(ms); }
};

} // namespace

TEST_F(TimerTest, CountsDownToTheFinalText) {
    timer.setTime(5000);
    EXPECT_EQ(field->text(), formatted(5000));
    frames(60);
    EXPECT_NEAR(timer.ms(), 5000 - 60 * kFrameMs, 1);
    EXPECT_EQ(field->text(), formatted(timer.ms()));
    EXPECT_EQ(updates, 60);

    frames(300);
    EXPECT_EQ(timer.ms(), 0);
    EXPECT_EQ(field->text(), "FULL");
    EXPECT_EQ(completions, 1);
    const int updatesAtEnd = updates;
    EXPECT_LT(updatesAtEnd, 360); // idle once complete
    frames(60);
    EXPECT_EQ(updates, updatesAtEnd);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, CountsUp) {
    timer.setTime(0, 3000);
    frames(200);
    EXPECT_EQ(timer.ms(), 3000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(field->text(), "FULL");
}

TEST_F(TimerTest, PausedTimeIsCountedInFullAfterUnpausing) {
    const double start = loop.now();
    timer.setTime(10000);
    frames(60);
    timer.pause();
    const double atPause = timer.ms();
    // The clock moves on while the value stands still; these 4000 ms come off at the first frames
    // after unpausing.
    loop.advance(4000);
    EXPECT_EQ(timer.ms(), atPause);
    timer.unpause();
    frames();
    EXPECT_NEAR(timer.ms(), 10000 - (loop.now() - start), 0.01); // frames() runs a hair past the frame
    EXPECT_LT(timer.ms(), atPause - 4000);
}

TEST_F(TimerTest, TimeOffTheStageIsCountedAndMayComplete) {
    timer.setTime(3000);
    frames(10);
    field->removeFromParent();
    loop.advance(5000);
    EXPECT_EQ(completions, 0);
    root().addChild(field);
    frames();
    EXPECT_EQ(timer.ms(), 0);
    EXPECT_EQ(completions, 1);
    // Ten frames before the removal and one after the return; the time between raised no update of
    // its own.
    EXPECT_EQ(updates, 11);
}

TEST_F(TimerTest, ZeroWithAFinalTextIsIdleAtOnce) {
    timer.setTime(0);
    EXPECT_EQ(field->text(), "FULL");
    frames(120);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(TimerTest, ACompletionHandlerMayRestartTheCount) {
    timer.signalComplete.addOnce([this] { timer.setTime(2000); });
    timer.setTime(1000);
    frames(70);
    EXPECT_EQ(completions, 1);
    // More than the first count's 1000 can be left only if the value set inside the handler
    // survives the end of that count.
    EXPECT_GT(timer.ms(), 1000);
    EXPECT_EQ(field->text(), formatted(timer.ms()));
}

TEST_F(TimerTest, DisposeDropsListenersAndLeavesTheField) {
    timer.setTime(5000);
    frames(2);
    const std::string shown = field->text();
    timer.dispose();
    EXPECT_EQ(timer.signalUpdate.numListeners(), 0u);
    EXPECT_EQ(timer.signalComplete.numListeners(), 0u);
    frames(60);
    // The counter has lost its listener, so the unchanged text is what shows that the count no
    // longer writes.
    EXPECT_EQ(field->text(), shown);
    EXPECT_EQ(updates, 2);
}
