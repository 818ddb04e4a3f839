/*
 * Drives rt::AnimationState with hand-fed time steps and checks what its listeners hear, which
 * calls throw and what pose it writes. The fixture turns events, completions and interruptions
 * into lines of one log, so the order across the three signals is compared as a whole. The table
 * test runs each script of steps on a state of its own, while the other tests start from the
 * fixture's state, which SetUp has already hooked to the log.
 */
#include "runtime/skeleton/AnimationState.h"
#include "SkeletonTestSupport.h"
#include "runtime/skeleton/Skeleton.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class AnimationStateTest : public skeleton_test::SkeletonTest {
protected:
    // Has to stay above state, whose initializer builds the mix table from it: members are
    // initialized in the order they are declared.
    std::shared_ptr<rt::SkeletonData> data = chest();
    rt::AnimationState state{std::make_shared<rt::MixTable>(data)};
    std::vector<std::string> log;

    void SetUp() override { listen(state); }

    // Takes the state as a parameter so that a test can log from one it made itself. The listeners
    // hold this, so target must not dispatch after the fixture is gone.
    void listen(rt::AnimationState& target) {
        target.onEvent.add([this](int track, const rt::SkeletonEvent& e) {
            log.push_back("event " + std::to_string(track) + " " + e.data->name);
        });
        target.onComplete.add([this](const rt::TrackEntry& e) {
            log.push_back("complete " + std::to_string(e.trackIndex()) + " " + e.animation().name());
        });
        target.onInterrupt.add([this](const rt::TrackEntry& e) {
            log.push_back("interrupt " + std::to_string(e.trackIndex()) + " " + e.animation().name());
        });
    }
};

using Steps = std::vector<std::function<void(rt::AnimationState&)>>;
std::function<void(rt::AnimationState&)> advance(double s) {
    return [s](rt::AnimationState& st) { st.update(s); };
}
// Captures the pointer, not the text: name has to outlive the step, as a string literal does.
std::function<void(rt::AnimationState&)> set(const char* name, bool loop, int track = 0) {
    return [=](rt::AnimationState& st) { st.setAnimation(track, name, loop); };
}
// A delay of 0 starts the entry right at the end of the one before it.
std::function<void(rt::AnimationState&)> queue(const char* name, bool loop, double delay = 0, int track = 0) {
    return [=](rt::AnimationState& st) { st.addAnimation(track, name, loop, delay); };
}
std::function<void(rt::AnimationState&)> clear() {
    return [](rt::AnimationState& st) { st.clearTracks(); };
}

} // namespace

TEST_F(AnimationStateTest, CallbacksComeInTimeOrder) {
    struct Case {
        const char* what;
        Steps steps;
        std::vector<std::string> expected;
    };
    // The times rest on the chest document: "open" lasts 0.5 with its event at 0.1, "end" 0.4 with
    // one at 0.2, "anim" 0.6 with one at 0.3, "idle" 1 with none. In the looping case the steps
    // reach 0.4, 0.8 and 1.2, so they pass the click at 0.3, the loop end at 0.6, then the click
    // at 0.9 and the end at 1.2. In the delay case "end" starts at 0.5 + 0.3 = 0.8 and stands at
    // 0.35 after the last step: past its click, short of its completion.
    const std::vector<Case> cases = {
        {"a single play completes once and then holds",
         {set("open", false), advance(0.3), advance(0.3), advance(1)},
         {"event 0 sound_click", "complete 0 open"}},
        {"a looping play completes at the end of every loop",
         {set("anim", true), advance(0.4), advance(0.4), advance(0.4)},
         {"event 0 click", "complete 0 anim", "event 0 click", "complete 0 anim"}},
        {"one long frame over several loops reports each of them",
         {set("anim", true), advance(1.3)},
         {"event 0 click", "complete 0 anim", "event 0 click", "complete 0 anim"}},
        {"a queued entry follows: completion first, then the interruption it causes",
         {set("open", false), queue("end", false), advance(0.6), advance(0.5)},
         {"event 0 sound_click", "complete 0 open", "interrupt 0 open", "event 0 click", "complete 0 end"}},
        {"an entry queued after a loop takes over at the end of the loop it is in",
         {set("anim", true), advance(0.7), queue("idle", false), advance(0.4), advance(0.2)},
         {"event 0 click", "complete 0 anim", "event 0 click", "complete 0 anim", "interrupt 0 anim"}},
        {"the delay counts from the previous entry's end",
         {set("open", false), queue("end", false, 0.3), advance(0.7), advance(0.2), advance(0.25)},
         {"event 0 sound_click", "complete 0 open", "interrupt 0 open", "event 0 click"}},
        {"queueing twice chains the entries",
         {set("open", false), queue("open", false), queue("end", false), advance(0.55), advance(0.5), advance(0.5)},
         {"event 0 sound_click", "complete 0 open", "interrupt 0 open", "event 0 sound_click", "complete 0 open",
          "interrupt 0 open", "event 0 click", "complete 0 end"}},
        {"setting replaces the current entry at once and drops the queue",
         {set("open", false), queue("end", false), advance(0.2), set("idle", false), advance(1.5)},
         {"event 0 sound_click", "interrupt 0 open", "complete 0 idle"}},
        {"clearing interrupts what plays; what was queued never starts",
         {set("open", false), queue("end", false), advance(0.05), clear(), advance(2)},
         {"interrupt 0 open"}},
        {"an entry queued on an empty track waits for its delay",
         {queue("open", false, 0.3), advance(0.35), advance(0.1)},
         {"event 0 sound_click"}},
        {"tracks report on their own index",
         {set("end", false, 2), set("open", false), advance(0.45)},
         {"event 0 sound_click", "event 2 click", "complete 2 end"}},
    };
    for (const Case& c : cases) {
        // A new state for each case keeps tracks and queues from leaking into the next; the log is
        // shared, so it is emptied as well.
        rt::AnimationState fresh{std::make_shared<rt::MixTable>(data)};
        listen(fresh);
        log.clear();
        for (const auto& step : c.steps)
            step(fresh);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(AnimationStateTest, ListenersMayChangeTheTrackFromACallback) {
    // A completion that plays something else: the queued entry is dropped, not started.
    state.onComplete.add([this](const rt::TrackEntry& e) {
        // Without this test each completion of the looping "idle" would set "idle" again.
        if (e.animation().name() == "open")
            state.setAnimation(0, "idle", true);
    });
    state.setAnimation(0, "open", false);
    state.addAnimation(0, "end", false);
    // Runs 0.1 past the end of "open", where the queued "end" would otherwise have taken over.
    state.update(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"event 0 sound_click", "complete 0 open", "interrupt 0 open"}));
    EXPECT_EQ(state.getCurrent(0)->animation().name(), "idle");
    // The 0.1 left over from the step is not passed on to the animation set by the callback.
    EXPECT_EQ(state.getCurrent(0)->trackTime(), 0);
    // And unsubscribing works from then on.
    state.onEvent.removeAll();
    state.setAnimation(0, "anim", false);
    state.update(0.4);
    // The step passes the click of "anim" at 0.3, but nobody listens for events any more, so the
    // last line is still the interruption made by setAnimation.
    EXPECT_EQ(log.back(), "interrupt 0 idle");
}

TEST_F(AnimationStateTest, MisuseIsAProgrammingError) {
    EXPECT_THROW(state.setAnimation(0, "missing", false), std::logic_error);
    EXPECT_THROW(state.setAnimation(-1, "open", false), std::logic_error);
    // Track indices run from 0 to kMaxTracks - 1, so kMaxTracks itself is the first one refused.
    EXPECT_THROW(state.addAnimation(rt::AnimationState::kMaxTracks, "open", false), std::logic_error);
    EXPECT_THROW(state.addAnimation(0, "open", false, std::nan("")), std::logic_error);
    // Calls update from inside update. The step of 0.2 passes the event at 0.1, which runs this
    // listener, and the exception leaves through the outer call.
    state.onEvent.add([this](int, const rt::SkeletonEvent&) { state.update(0.1); });
    state.setAnimation(0, "open", false);
    EXPECT_THROW(state.update(0.2), std::logic_error);
}

TEST_F(AnimationStateTest, AppliesTracksOverTheSetupPoseAndMixesByTheTable) {
    rt::Skeleton skeleton(data);
    const int lid = data->findBone("lid");
    const int body = data->findBone("body");
    state.setAnimation(0, "open", false);
    state.setAnimation(1, "anim", true);
    state.update(0.25);
    state.apply(skeleton);
    // "open" turns the lid evenly from 0 to -90 over 0.5, so 0.25 is half way. Track 1 meanwhile
    // scales the body from 1 towards 2 over 0.3; both tracks show in one pose since they move
    // different bones.
    EXPECT_NEAR(skeleton.bones()[static_cast<std::size_t>(lid)].rotation, -45, 1e-9);
    EXPECT_NEAR(skeleton.bones()[static_cast<std::size_t>(body)].scaleX, 1 + 0.25 / 0.3, 1e-9);
    // A state that plays nothing leaves a pose alone.
    state.clearTracks();
    // An angle that is neither the setup pose nor a result of the steps above, so even a reset to
    // the setup pose would be noticed.
    skeleton.bones()[static_cast<std::size_t>(lid)].rotation = 12;
    state.apply(skeleton);
    EXPECT_EQ(skeleton.bones()[static_cast<std::size_t>(lid)].rotation, 12);

    auto mixes = std::make_shared<rt::MixTable>(data);
    mixes->setMix("open", "idle", 0.2);
    EXPECT_THROW(mixes->setMix("open", "missing", 0.2), std::logic_error);
    rt::AnimationState mixed(mixes);
    mixed.setAnimation(0, "open", false);
    mixed.update(0.5);
    // "open" has reached its end at -90 by now, and the table gives this change 0.2 to blend.
    // After 0.1 the weight is one half: -90 * 0.5 = -45.
    mixed.setAnimation(0, "idle", false);
    mixed.update(0.1);
    mixed.apply(skeleton);
    // Half way from the lid's open angle back to idle's (the setup pose).
    EXPECT_NEAR(skeleton.bones()[static_cast<std::size_t>(lid)].rotation, -45, 1e-9);
    // At 0.3 the blend is over. "idle" has no keys for the lid, so the bone is back at its setup
    // angle of 0.
    mixed.update(0.2);
    mixed.apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[static_cast<std::size_t>(lid)].rotation, 0, 1e-9);
}
