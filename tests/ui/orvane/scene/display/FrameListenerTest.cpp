/*
 * Checks a listener that follows one display object and reports when it joins the stage, each
 * frame while it is there, and when it leaves. Callbacks are appended to a shared list, so the
 * tests can compare order as well as number. Only a real arrival on the stage counts, and an
 * object already there when listening begins goes straight to frames. Retargeting, disposing or
 * destroying the listener must end the old subscriptions.
 */
#include "orvane/scene/display/FrameListener.h"
#include "orvane/log/Log.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::FrameListener;

namespace {

class FrameListenerTest : public ui_test::DisplayTest {
protected:
    std::shared_ptr<rt::DisplayObjectContainer> box = std::make_shared<rt::DisplayObjectContainer>();
    std::vector<std::string> calls;

    // Records frames, additions and removals in order.
    void record(FrameListener& l) {
        l.frame = [this](double) { calls.push_back("frame"); };
        l.added = [this] { calls.push_back("added"); };
        l.removed = [this] { calls.push_back("removed"); };
    }
};

} // namespace

TEST_F(FrameListenerTest, SilentOffTheStageAndAddedOnEachRealArrival) {
    FrameListener l(box);
    record(l);
    frames(3);
    EXPECT_TRUE(calls.empty());

    // A parent off the stage is no arrival.
    auto holder = std::make_shared<rt::DisplayObjectContainer>();
    // The box gets a parent here, but that parent has no stage, so neither added nor frame may
    // fire.
    holder->addChild(box);
    frames();
    EXPECT_TRUE(calls.empty());

    root().addChild(holder);
    frames(2);
    // Removing the holder takes the box off the stage indirectly, and that still has to be
    // reported. The two frames that follow leave no entry in the list.
    root().removeChild(holder.get());
    frames(2);
    root().addChild(holder);
    frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "frame", "frame", "removed", "added", "frame"}));
    // Frames have run since the arrival, yet event() still gives the stage event, so frame events
    // do not overwrite it.
    EXPECT_EQ(l.event()->type(), rt::Event::ADDED_TO_STAGE);
}

TEST_F(FrameListenerTest, AStrayAddedEventOffTheStageIsIgnored) {
    FrameListener l(box);
    record(l);
    // The event is sent by hand while the box has no stage. It must not be reported, and it must
    // not use up the report of the true arrival that follows.
    box->dispatchEventWith(rt::Event::ADDED_TO_STAGE);
    frames();
    root().addChild(box);
    frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "frame"}));
}

TEST_F(FrameListenerTest, ListeningToAnObjectOnTheStageStartsAtTheNextFrameWithoutAdded) {
    root().addChild(box);
    FrameListener l;
    record(l);
    l.listen(box);
    // Listening makes no call by itself; the first one comes with the next frame.
    EXPECT_TRUE(calls.empty());
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "frame"}));

    // Pointed elsewhere, the old target no longer counts.
    auto other = std::make_shared<rt::DisplayObjectContainer>();
    l.listen(other);
    frames();
    // The box leaves the stage after the listener has moved on, so no "removed" may be added to
    // the two frames recorded earlier.
    root().removeChild(box.get());
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(l.target(), other);
}

TEST_F(FrameListenerTest, FrameCallbackWithOrWithoutTheElapsedSeconds) {
    root().addChild(box);
    std::vector<double> seen;
    int bare = 0;
    FrameListener withArg(box, [&](double s) { seen.push_back(s); });
    FrameListener without(box, [&] { ++bare; });
    // Before any frame the elapsed time is NaN, which cannot be mistaken for a frame of zero
    // length.
    EXPECT_TRUE(std::isnan(withArg.elapsed()));
    frames(2);
    // Exact comparison works because the same double, 1.0 / 60, is handed on without arithmetic.
    EXPECT_EQ(seen, (std::vector<double>{1.0 / 60, 1.0 / 60}));
    EXPECT_EQ(bare, 2);
    EXPECT_DOUBLE_EQ(withArg.elapsed(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(withArg.eventFrame()->passedTime(), 1.0 / 60);
}

TEST_F(FrameListenerTest, DisposeStopsAndListenAgainResumes) {
    root().addChild(box);
    FrameListener l(box);
    record(l);
    frames();
    // Dispose clears the target and its subscriptions but keeps the callbacks, so listen alone is
    // enough to resume. Of the three frames in this test, the middle one goes unrecorded.
    l.dispose();
    frames();
    EXPECT_EQ(l.target(), nullptr);
    EXPECT_FALSE(box->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_FALSE(box->hasEventListener(rt::Event::REMOVED_FROM_STAGE));
    l.listen(box);
    frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "frame"}));
}

TEST_F(FrameListenerTest, ACallbackMayEndItsOwnListener) {
    root().addChild(box);
    auto l = std::make_unique<FrameListener>(box);
    int n = 0;
    l->frame = [&] {
        // Counted before the reset, because destroying the listener also destroys its frame
        // member, the closure whose captures are used here. Nothing may touch them afterwards.
        ++n;
        l.reset();
    };
    frames(3);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(box->hasEventListener(rt::Event::ENTER_FRAME));
}

TEST_F(FrameListenerTest, AThrowingFrameIsLoggedAndTheNextFrameStillComes) {
    // The log is global state, so it is emptied before and after. The checks in between are
    // non-fatal, which means the final reset runs even when one of them fails.
    orvane::Log::resetForTesting();
    orvane::Log::logUncaughtErrors();
    root().addChild(box);
    int n = 0;
    FrameListener l(box, [&] {
        // Only the first frame throws. A count of 2 therefore proves that the exception neither
        // escaped the frame loop nor cost the listener its subscription.
        if (++n == 1)
            throw std::runtime_error("frame broke");
    });
    frames(2);
    EXPECT_EQ(n, 2);
    EXPECT_NE(orvane::Log::traces().find("frame broke"), std::string::npos);
    orvane::Log::resetForTesting();
}
