/*
 * Sends key events to a stage and checks both the callbacks of a listener and the key state shared
 * by all listeners. An event first concerns the shared state, which is updated even for keys the
 * filter rejects; only accepted keys reach any, followed by down or up. Because that state is
 * static, it outlives a single listener, and tests need to release the keys they press.
 */
#include "orvane/scene/display/KeyboardListener.h"
#include "ui/UiTestSupport.h"

#include <string>
#include <vector>

using orvane::KeyboardListener;
using rt::KeyboardEvent;

namespace {

class KeyboardListenerTest : public ui_test::DisplayTest {
protected:
    std::vector<std::string> calls;

    // Dispatches straight to the stage. The modifier flags belong to the single event, so a call
    // that omits them describes a key pressed or released with no modifier held.
    void key(const std::string& type, unsigned code, bool alt = false, bool ctrl = false, bool shift = false) {
        KeyboardEvent e(type, code, 0, alt, ctrl, shift);
        stage.dispatchEvent(e);
    }
    void record(KeyboardListener& l) {
        l.any = [this](unsigned c) { calls.push_back("any " + std::to_string(c)); };
        l.down = [this](unsigned c) { calls.push_back("down " + std::to_string(c)); };
        l.up = [this](unsigned c) { calls.push_back("up " + std::to_string(c)); };
    }
};

} // namespace

TEST_F(KeyboardListenerTest, CallbacksInOrderAndTheSharedKeyState) {
    KeyboardListener l(scene.stage());
    record(l);
    key(KeyboardEvent::KEY_DOWN, 86, false, true, false);
    EXPECT_TRUE(KeyboardListener::isKeyDown(86));
    EXPECT_TRUE(KeyboardListener::ctrl());
    key(KeyboardEvent::KEY_UP, 86);
    EXPECT_FALSE(KeyboardListener::isKeyDown(86));
    // The release carried no ctrl flag, so the modifier follows the latest event and is not
    // remembered from the key press.
    EXPECT_FALSE(KeyboardListener::ctrl());
    EXPECT_FALSE(KeyboardListener::isKeyDown(12345)); // never seen
    EXPECT_EQ(calls, (std::vector<std::string>{"any 86", "down 86", "any 86", "up 86"}));
    // The listener keeps the most recent key event, here the release.
    EXPECT_EQ(l.event()->type(), KeyboardEvent::KEY_UP);
}

TEST_F(KeyboardListenerTest, AFilteredOutKeyStillUpdatesTheSharedState) {
    KeyboardListener l(scene.stage());
    record(l);
    // Only code 86 may reach the callbacks. Key 65 is absent from the list but still sets the
    // pressed key, alt and shift in the shared state.
    l.filter = std::vector<unsigned>{86};
    key(KeyboardEvent::KEY_DOWN, 65, true, false, true);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(KeyboardListener::isKeyDown(65));
    EXPECT_TRUE(KeyboardListener::alt());
    EXPECT_TRUE(KeyboardListener::shift());
    // Shared: another listener sees what this one's stage received.
    KeyboardListener other;
    // This listener was given no stage, so it can only be reading the shared state.
    EXPECT_TRUE(other.isKeyDown(65));
    key(KeyboardEvent::KEY_UP, 65);
    key(KeyboardEvent::KEY_DOWN, 86);
    EXPECT_EQ(calls, (std::vector<std::string>{"any 86", "down 86"}));
    // Releases the key while the listener is still attached, so the static state does not show 86
    // as held in a later test.
    key(KeyboardEvent::KEY_UP, 86);
}

TEST_F(KeyboardListenerTest, ListenMovesAndDisposeDropsTheSubscriptions) {
    KeyboardListener l(scene.stage());
    record(l);
    auto elsewhere = std::make_shared<rt::Stage>(100, 100);
    // Moving to another stage must drop the subscriptions on the first one, so the key sent there
    // next produces no call.
    l.listen(elsewhere);
    key(KeyboardEvent::KEY_DOWN, 70);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(stage.hasEventListener(KeyboardEvent::KEY_DOWN));
    l.dispose();
    // Key down and key up are separate subscriptions, so dispose is checked for both.
    EXPECT_FALSE(elsewhere->hasEventListener(KeyboardEvent::KEY_DOWN));
    EXPECT_FALSE(elsewhere->hasEventListener(KeyboardEvent::KEY_UP));
    key(KeyboardEvent::KEY_UP, 70);
}
