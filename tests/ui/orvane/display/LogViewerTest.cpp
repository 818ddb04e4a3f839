/*
 * Checks the log viewer through the screen object that opens, toggles and closes it. A timer in
 * the open viewer copies new log text into the field, scrolls to its end and keeps the viewer
 * above the stage's other children, so tests advance the clock before looking. Clicking the text
 * ends the following, and closing ends the timer. A counting clipboard replaces the shared one for
 * each test, so any write can be noticed.
 */
#include "orvane/display/LogViewer.h"
#include "orvane/display/ClassicLogScreen.h"
#include "orvane/log/Log.h"
#include "runtime/native/Clipboard.h"
#include "ui/orvane/display/ClassicDialogTest.h"

#include <memory>
#include <string>

using orvane::ClassicLogScreen;
using orvane::Log;
using orvane::LogViewer;

namespace {

// Counts what is put on the clipboard.
class CountingClipboard : public rt::Clipboard {
public:
    // Attempts are counted even when refused, and a refused text never reaches the base class.
    bool setText(const std::string& text) override {
        ++writes;
        return refuse ? false : rt::Clipboard::setText(text);
    }
    int writes = 0;
    bool refuse = false;
};

class LogViewerTest : public ui_test::ClassicDialogTest {
protected:
    std::shared_ptr<CountingClipboard> clipboard = std::make_shared<CountingClipboard>();

    LogViewerTest() {
        designSizes(600, 800);
        rt::Clipboard::setShared(clipboard);
    }
    // The shared clipboard is global, so the test's own must not stay in place for later tests.
    ~LogViewerTest() override { rt::Clipboard::setShared(nullptr); }
};

} // namespace

TEST_F(LogViewerTest, ShowsTheLogAndFollowsItsEndUntilTheTextIsClicked) {
    ClassicLogScreen screen(*stage);
    screen.toggle();
    ASSERT_TRUE(screen.isOpen());
    const auto viewer = screen.viewer();
    EXPECT_EQ(viewer->title, "Log");
    EXPECT_EQ(viewer->labelTitle->text(), "Log");
    EXPECT_EQ(viewer->field->text(), Log::logs());
    // Below the header, 10 from the sides, ending 30 above the bottom.
    EXPECT_EQ(viewer->area->x(), 10);
    EXPECT_EQ(viewer->area->y(), 60);
    EXPECT_EQ(viewer->field->fieldWidth(), 580);
    EXPECT_EQ(viewer->areaMask->getBounds().bottom(), 770);

    Log& log = Log::use("LogViewerTest");
    for (int i = 0; i < 200; ++i)
        log.info("line", i);
    seconds(0.1);
    EXPECT_EQ(viewer->field->text(), Log::logs());
    // The end of the text sits at the bottom of its area.
    const double areaHeight = 800 - 50 - 10 - 30;
    // The text must be taller than its area, or following the end would need no scrolling. The
    // area is 710 high, so a field of 3000, for example, would sit at y = −2290.
    ASSERT_GT(viewer->field->fieldHeight(), areaHeight);
    EXPECT_DOUBLE_EQ(viewer->field->y() + viewer->field->fieldHeight(), areaHeight);

    // A click on the text stops the following for good.
    stage->mouseDown(300, 400);
    stage->mouseUp(300, 400);
    EXPECT_FALSE(viewer->tail());
    // Scrolls back from the end, so the field's bottom lies below the area. If the viewer still
    // followed, the next log line would pull the field up again and change y.
    stage->mouseWheel(300, 400, 10);
    const double readAt = viewer->field->y();
    EXPECT_GT(readAt + viewer->field->fieldHeight(), areaHeight);
    log.info("one more");
    seconds(0.1);
    EXPECT_EQ(viewer->field->y(), readAt);
}

TEST_F(LogViewerTest, TheClipboardGetsTheLogOnlyWhenAsked) {
    ClassicLogScreen screen(*stage);
    screen.open();
    const auto viewer = screen.viewer();
    // Leaves time for many timer updates, none of which may write to the clipboard.
    seconds(1);
    EXPECT_EQ(clipboard->writes, 0);
    click(*viewer->copyButton);
    EXPECT_EQ(clipboard->writes, 1);
    EXPECT_EQ(clipboard->text(), Log::logs());
    // A refusal is no failure of the viewer.
    clipboard->refuse = true;
    EXPECT_FALSE(viewer->copy());
    EXPECT_TRUE(screen.isOpen());
}

TEST_F(LogViewerTest, StaysOnTopAndClosesOnItsCloseSquare) {
    ClassicLogScreen screen(*stage);
    screen.open();
    const auto viewer = screen.viewer();
    // Added after the viewer and so above it until the timer's next run raises the viewer again.
    stage->addChild(std::make_shared<rt::classic::Sprite>());
    seconds(0.1);
    EXPECT_EQ(stage->getChildIndex(*viewer), stage->numChildren() - 1);

    click(*viewer->close);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(viewer->parent(), nullptr);
    // The timer stopped with it.
    const std::string shown = viewer->field->text();
    Log::use("LogViewerTest").info("after closing");
    seconds(0.5);
    EXPECT_EQ(viewer->field->text(), shown);
    // Toggling opens a new one.
    screen.toggle();
    EXPECT_TRUE(screen.isOpen());
    EXPECT_NE(screen.viewer(), viewer);
    screen.toggle();
    EXPECT_FALSE(screen.isOpen());
}
