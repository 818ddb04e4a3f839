// Tutorial steps on the shell's UI host, on the manual clock with the null renderer: the zone and
// its layout, the triggers and skips, the host's back key and overlay switching, and the engine's
// completion record.
#include "orvane/minigames/MiniGameTutorial.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/minigames/view/VMiniGameTutorial.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/TouchListener.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"
#include "shellui/support/ShellUiTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shellui_testing {
namespace {

using orvane::Promise;
using orvane::TutorialOptions;
using orvane::TutorialTarget;
using orvane::Value;
using orvane::VMiniGameTutorial;

// Keeps events as "category/name" and drops their value, so completing the step "play" reads
// "tutorial/play".
class RecordingAnalytics : public orvane::AnalyticsService {
public:
    void trackEvent(const std::string& category, const std::string& name, const Value&) override {
        events.push_back(category + "/" + name);
    }
    std::vector<std::string> events;
};

// Counts the host's calls of the animations.
class CountingTutorial : public VMiniGameTutorial {
public:
    // Counts the call and then plays the real animation, so the host's behaviour stays the same
    // while the test can tell a first show from a switch.
    std::shared_ptr<rt::Animatable> playShow() override {
        ++shows;
        return VMiniGameTutorial::playShow();
    }
    std::shared_ptr<rt::Animatable> playChange() override {
        ++changes;
        return VMiniGameTutorial::playChange();
    }
    void setup(const TutorialOptions& options) override {
        ++setups;
        VMiniGameTutorial::setup(options);
    }
    int shows = 0, changes = 0, setups = 0;
};

// Steps can be started in two ways here: step() goes straight to the UI host, while the tutorial
// member goes through the engine, which also handles completion and requirements. The analytics
// service is registered before any test body runs, so the first completion is already recorded.
class TutorialTest : public ShellUiTest {
protected:
    TutorialTest() {
        analytics = std::make_shared<RecordingAnalytics>();
        uiGame->external()->analytics()->addService(analytics);
        tutorial = std::make_shared<orvane::MiniGameTutorial>(uiGame.get());
    }

    // A quad on the views layer, in design units (the root is at the design size here).
    std::shared_ptr<rt::Quad> box(double x, double y, double w = 100, double h = 100) {
        auto quad = std::make_shared<rt::Quad>(w, h, 0x3366AA);
        quad->setPosition(x, y);
        ui->root()->layerViews->addChild(quad);
        return quad;
    }
    // Looks the view up on every call, because a test may put its own in place. It may be used
    // only once the host has a view, which it makes at the first step.
    VMiniGameTutorial& view() { return *ui->tutorial; }
    // Shows the step on the host and lets the show play.
    Promise<Value> step(const TutorialOptions& options) {
        ui->showTutorial(options);
        // Read after showTutorial, since the first such call is what makes the view.
        auto promise = view().promise();
        loop.flush();
        return promise;
    }
    static TutorialOptions targeting(TutorialTarget target) {
        TutorialOptions options;
        options.target = std::move(target);
        return options;
    }

    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<orvane::MiniGameTutorial> tutorial;
};

TEST_F(TutorialTest, TheZoneAndTheLayoutFollowTheTarget) {
    // Two objects: one zone around both, grown by the padding.
    auto a = box(100, 100, 50, 50);
    auto b = box(300, 200, 50, 50);
    step(targeting({a, b}));
    // The boxes span 100 to 350 across and 100 to 250 down, 250 by 150. Padding of 5 on each side
    // gives 95, 95, 260 by 160.
    rt::Rectangle zone = view().pixelZone();
    EXPECT_DOUBLE_EQ(zone.x, 95);
    EXPECT_DOUBLE_EQ(zone.y, 95);
    EXPECT_DOUBLE_EQ(zone.width, 260);
    EXPECT_DOUBLE_EQ(zone.height, 160);
    // In the upper left: the arrow at the right edge, mirrored; the skip at the right; the text below.
    EXPECT_DOUBLE_EQ(view().arrow->x(), zone.right());
    EXPECT_LT(view().arrow->scaleX(), 0);
    EXPECT_TRUE(view().arrow->visible());
    EXPECT_DOUBLE_EQ(view().button->x(), 1080 - view().button->w() - 20);
    EXPECT_DOUBLE_EQ(view().button->y(), 1920 - view().button->h() - 20);
    EXPECT_DOUBLE_EQ(view().label->y(), zone.bottom() + 20);
    EXPECT_EQ(view().label->format().horizontalAlign(), "left");
    // The dimming covers all but the zone.
    EXPECT_DOUBLE_EQ(view().ol()->width(), zone.x);
    // The zone ends at 95 + 260 = 355 across and 95 + 160 = 255 down, so the right piece starts at
    // 355 and the bottom one at 255.
    EXPECT_DOUBLE_EQ(view().or_()->x(), zone.right());
    EXPECT_DOUBLE_EQ(view().ot()->height(), zone.y);
    EXPECT_DOUBLE_EQ(view().ob()->y(), zone.bottom());
    EXPECT_DOUBLE_EQ(view().ctr()->x(), zone.right());

    // In the lower right: the text above, the skip at the top left, the arrow at the left edge.
    ui->showTutorial(targeting({box(800, 1500)}));
    loop.flush();
    // The zone is a copy and has to be read again after each step. This box gives 795, 1495 and
    // 110 by 110.
    zone = view().pixelZone();
    EXPECT_DOUBLE_EQ(view().label->y(), zone.y - view().label->height() - 20);
    EXPECT_EQ(view().label->format().verticalAlign(), "bottom");
    EXPECT_DOUBLE_EQ(view().button->y(), 20);
    EXPECT_DOUBLE_EQ(view().button->x(), 20);
    EXPECT_DOUBLE_EQ(view().arrow->x(), zone.x);
    EXPECT_GT(view().arrow->scaleX(), 0);

    // None: an empty zone at the centre, no arrow or corners, the text centred, the skip bottom right.
    ui->showTutorial(TutorialOptions{});
    loop.flush();
    zone = view().pixelZone();
    // Half of 1080 by 1920. The padding is not added when there is no target, so the width stays
    // 0.
    EXPECT_DOUBLE_EQ(zone.x, 540);
    EXPECT_DOUBLE_EQ(zone.y, 960);
    EXPECT_DOUBLE_EQ(zone.width, 0);
    EXPECT_FALSE(view().arrow->visible());
    EXPECT_FALSE(view().ctl()->visible());
    EXPECT_EQ(view().label->format().horizontalAlign(), "center");
    // Rounded down to a whole unit: a label 601 wide would start at 239, not 239.5.
    EXPECT_DOUBLE_EQ(view().label->x(), std::floor((1080 - view().label->width()) / 2));
    EXPECT_DOUBLE_EQ(view().button->x(), 1080 - view().button->w() - 20);
    EXPECT_DOUBLE_EQ(view().button->y(), 1920 - view().button->h() - 20);
    EXPECT_TRUE(logHolds("getPixelZone: no target"));

    // A value of another kind: an error, and the previous element's bounds again.
    ui->showTutorial(targeting({rt::Rectangle{10, 20, 30, 40}, Value("what")}));
    loop.flush();
    zone = view().pixelZone();
    EXPECT_TRUE(logHolds("getPixelZone: target type unsupported"));
    // The rectangle 10, 20, 30 by 40 grown by 5 on each side; the unsupported value adds nothing
    // to it.
    EXPECT_DOUBLE_EQ(zone.x, 5);
    EXPECT_DOUBLE_EQ(zone.y, 15);
    EXPECT_DOUBLE_EQ(zone.width, 40);
    EXPECT_DOUBLE_EQ(zone.height, 50);
}

TEST_F(TutorialTest, ATapStepEndsOnATapOutsideItsTargetOnceArmed) {
    auto target = box(400, 400);
    TutorialOptions options = targeting({target});
    options.trigger = "tap";
    auto watched = testing_support::watch(step(options));
    // No time has been advanced since the step was shown, so the tap comes before the trigger is
    // armed.
    tapAt(50, 50);
    EXPECT_FALSE(watched->settled()) << "a tap before 0.2 s counts for nothing";
    // Serves two checks: it passes the 0.2 s after which taps count, and the time at which steps
    // with other triggers show their skip button.
    advance(31000);
    EXPECT_FALSE(view().button->visible()) << "a tap step offers no skip";
    tap(*target);
    // Promise callbacks run on the loop, so it is flushed before the outcome is read.
    loop.flush();
    EXPECT_FALSE(watched->settled()) << "a tap on the target does not count";
    tapAt(50, 50);
    loop.flush();
    ASSERT_TRUE(watched->value);
    EXPECT_EQ(*watched->value, Value(true));
}

TEST_F(TutorialTest, APromiseTriggerEndsTheStepAsItSettlesOrByItsSkip) {
    {
        // Never settled in this block, which leaves the skip button as the only way to end the
        // step.
        orvane::Deferred<Value> move;
        TutorialOptions options = targeting({box(100, 100)});
        options.trigger = move.promise();
        auto watched = testing_support::watch(tutorial->show("game.match3", options));
        loop.flush();
        // 29 s and then 2 s more enclose the moment the skip appears: still hidden at 29 s,
        // visible by 31 s.
        advance(29000);
        EXPECT_FALSE(view().button->visible());
        advance(2000);
        ASSERT_TRUE(view().button->visible());
        EXPECT_EQ(view().button->label()->text(), "Skip");
        tap(*view().button);
        loop.flush();
        ASSERT_TRUE(watched->reason);
        EXPECT_EQ(watched->reason->toString(), "cancelled");
        EXPECT_FALSE(view().visible()) << "a skip hides the overlay";
    }
    // The trigger's own reason "x" or value 5 must come out of show unchanged. The rejected case
    // runs first and leaves the overlay hidden for the next round.
    for (const bool rejected : {true, false}) {
        orvane::Deferred<Value> move;
        TutorialOptions options;
        options.trigger = move.promise();
        auto watched = testing_support::watch(tutorial->show("game.match3", options));
        loop.flush();
        if (rejected)
            move.reject("x");
        else
            move.resolve(Value(5));
        loop.flush();
        if (rejected) {
            ASSERT_TRUE(watched->reason);
            EXPECT_EQ(watched->reason->toString(), "x");
            EXPECT_FALSE(view().visible()) << "a rejected trigger hides as a skip does";
        } else {
            ASSERT_TRUE(watched->value);
            EXPECT_EQ(*watched->value, Value(5));
        }
    }
}

TEST_F(TutorialTest, ARectangleWithoutTriggerEndsOnlyByItsSkip) {
    auto watched = testing_support::watch(step(targeting({rt::Rectangle{100, 100, 200, 200}})));
    advance(1000);
    // The first tap lies inside the rectangle, which spans 100 to 300 both ways, and the second
    // outside it. Both come after the 0.2 s, so timing is not what makes them count for nothing.
    tapAt(150, 150);
    tapAt(900, 1700);
    EXPECT_FALSE(watched->settled());
    // Together with the second above this makes 31 s, enough for the skip button to show.
    advance(30000);
    ASSERT_TRUE(view().button->visible());
    tap(*view().button);
    loop.flush();
    ASSERT_TRUE(watched->reason);
    EXPECT_EQ(watched->reason->toString(), "cancelled");
}

TEST_F(TutorialTest, TheDimmingStopsTouchesOutsideTheZoneOnly) {
    int outside = 0, inside = 0;
    auto below = theme().createButton("below");
    below->resize(200, 100);
    below->setPosition(100, 1500);
    below->click = [&] { ++outside; };
    ui->root()->layerViews->addChild(below);
    auto highlighted = theme().createButton("here");
    highlighted->resize(200, 100);
    highlighted->setPosition(600, 300);
    highlighted->click = [&] { ++inside; };
    ui->root()->layerViews->addChild(highlighted);

    TutorialOptions options = targeting({highlighted});
    step(options);
    // This button starts at y 1500, far below the zone around the one at y 300, so the dimming
    // lies over it.
    tap(*below);
    tap(*highlighted);
    advance(1000);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 1);

    // The same target is shown again with only the overlay changed. The outside count was 0 until
    // here, so a 1 can come only from the next tap.
    options.overlay = false;
    step(options);
    tap(*below);
    advance(1000);
    EXPECT_EQ(outside, 1) << "without the overlay every touch reaches the screen";
}

TEST_F(TutorialTest, WaitForPromiseEndsWithTheButtonsOwnResult) {
    auto button = theme().createButton("go");
    button->resize(200, 100);
    button->setPosition(600, 300);
    int clicks = 0;
    button->click = [&clicks] {
        ++clicks;
        return Promise<Value>::resolvedWith(Value("done"));
    };
    // Copied before the step is shown, because the step puts another handler into click. The
    // comparisons below use it to see the handler replaced and then restored.
    const auto own = button->click;
    ui->root()->layerViews->addChild(button);
    TutorialOptions options = targeting({button});
    options.waitForPromise = true;
    auto watched = testing_support::watch(tutorial->show("play", options));
    loop.flush();
    EXPECT_FALSE(button->click == own);
    tap(*button);
    loop.flush();
    ASSERT_TRUE(watched->value);
    EXPECT_EQ(*watched->value, Value("done"));
    // The replacement runs the button's own handler once and passes on its promise, which is where
    // "done" comes from.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->click == own) << "the button's click is its own again";
}

TEST_F(TutorialTest, TheHostKeepsTheBackKeyOffAndSwitchesSteps) {
    // Put on the host before any step, so that the host plays its animations on this counting
    // view.
    auto counting = std::make_shared<CountingTutorial>();
    counting->addOverlay(std::make_shared<rt::Quad>(100, 100, 0));
    counting->setVisible(false);
    ui->tutorial = counting;
    ui->root()->layerTutorial->addChild(counting);

    // Nothing is shown yet, and hiding must still resolve with true rather than stay pending.
    auto hidden = testing_support::watch(ui->hideTutorial());
    loop.flush();
    ASSERT_TRUE(hidden->value);
    EXPECT_TRUE(*hidden->value);

    // The alert is opened before the steps, so it is there for the back key to close if a step did
    // not hold the key off.
    auto alert = testing_support::watch(ui->showAlert("Hello"));
    advance(500);
    step(TutorialOptions{});
    step(TutorialOptions{});
    EXPECT_EQ(counting->shows, 1);
    EXPECT_EQ(counting->changes, 1) << "a second step without a hide switches the overlay";
    pressBack();
    advance(500);
    EXPECT_FALSE(alert->settled()) << "the back key closes no dialog while a step is shown";
    ui->hideTutorial();
    loop.flush();
    EXPECT_FALSE(counting->visible());
    // The same key press now closes the alert, which shows that it was the step that held it off
    // before.
    pressBack();
    advance(500);
    ASSERT_TRUE(alert->value);
}

TEST_F(TutorialTest, TriggerShowsOnceAndRecordsTheStepWhenShown) {
    // Makes the member first; without one the engine records no completion and sends no event.
    uiGame->member->me();
    auto first = testing_support::watch(tutorial->trigger("play"));
    loop.flush();
    EXPECT_FALSE(first->settled());
    EXPECT_TRUE(view().visible());
    EXPECT_TRUE(tutorial->isComplete("play")) << "complete once shown, before the player acts";
    EXPECT_EQ(analytics->events, std::vector<std::string>{"tutorial/play"});

    // The overlay has to be hidden first, or the visibility check after the refused trigger would
    // still see the first step.
    tutorial->hide();
    loop.flush();
    auto second = testing_support::watch(tutorial->trigger("play"));
    loop.flush();
    ASSERT_TRUE(second->reason);
    EXPECT_EQ(second->reason->toString(), "cancelled");
    EXPECT_FALSE(view().visible()) << "a refused step shows nothing";

    TutorialOptions needs;
    // "tasks" has not been completed, so the trigger is refused with "notReady"; a step that is
    // itself complete is refused with "cancelled" instead.
    needs.required = std::vector<std::string>{"tasks"};
    auto notReady = testing_support::watch(tutorial->trigger("boosters.select", needs));
    loop.flush();
    ASSERT_TRUE(notReady->reason);
    EXPECT_EQ(notReady->reason->toString(), "notReady");
    EXPECT_FALSE(view().visible());

    tutorial->show("play");
    loop.flush();
    EXPECT_TRUE(view().visible()) << "show ignores completion";
    EXPECT_TRUE(logHolds("complete: play already completed"));
    // Showing the step again tries to complete it again, but that only logs a line and sends no
    // second event.
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(TutorialTest, UnderTheTestingFlagEveryTriggerShows) {
    uiGame->member->me();
    orvane::MiniGameTutorial testing(uiGame.get(), true);
    // Hiding at the end of each round makes the second visibility check prove a new show.
    for (int i = 0; i < 2; ++i) {
        auto shown = testing_support::watch(testing.trigger("play"));
        loop.flush();
        EXPECT_FALSE(shown->settled());
        EXPECT_TRUE(view().visible());
        testing.hide();
        loop.flush();
    }
    // The flag lifts only the refusal: after two shows the record still holds play once and one
    // event was sent.
    EXPECT_EQ(uiGame->member->getMemberData()["tutorial"], (Value{{"play", 1}}));
    EXPECT_EQ(analytics->events, std::vector<std::string>{"tutorial/play"});
}

TEST_F(TutorialTest, TheRecordTextsAndWhatIsNeverRecorded) {
    // Must come before the first me() in this test, since that call makes the member.
    tutorial->complete("play");
    EXPECT_FALSE(uiGame->member->hasMe()) << "no member is made to record a step";
    EXPECT_TRUE(analytics->events.empty());

    // A list of names is not the form of the record, which maps a step to a number. It counts as
    // nothing completed and reads back as an empty object.
    uiGame->member->me()->data["tutorial"] = Value::array({"play"});
    EXPECT_FALSE(tutorial->isComplete("play"));
    EXPECT_EQ(uiGame->member->getMemberData()["tutorial"], Value::object());

    TutorialOptions never;
    never.complete = false;
    tutorial->show("unwritten", never);
    loop.flush();
    EXPECT_FALSE(tutorial->isComplete("unwritten"));
    // The key is the step's name after "tutorial.", and the "!{...}" form appears because no text
    // exists for it.
    EXPECT_EQ(view().label->text(), "!{tutorial.unwritten}") << "an empty text falls back to the step's key";

    TutorialOptions given;
    given.text = "Tap the play button";
    tutorial->show("play", given);
    loop.flush();
    EXPECT_EQ(view().label->text(), "Tap the play button");
}

TEST_F(TutorialTest, TheThemesOverlayParts) {
    auto made = theme().createTutorial();
    ASSERT_EQ(made->overlays.size(), 4u);
    for (const auto& piece : made->overlays) {
        auto quad = std::dynamic_pointer_cast<rt::Quad>(piece);
        ASSERT_TRUE(quad);
        EXPECT_EQ(quad->color(), 0x000000u);
        EXPECT_DOUBLE_EQ(quad->alpha(), 0.6);
    }
    EXPECT_TRUE(made->ctl() && made->cbr());
    EXPECT_EQ(made->button->label()->text(), "Skip");
    EXPECT_DOUBLE_EQ(made->button->w(), 300);

    // The texture is cleared along with the radius, so its still being null at the end shows that
    // a radius of 0 makes none.
    theme().tutorialCornerRadius = 0;
    theme().tutorialCornerTexture = nullptr;
    auto square = theme().createTutorial();
    EXPECT_FALSE(square->ctl() || square->ctr() || square->cbr() || square->cbl());
    EXPECT_FALSE(theme().tutorialCornerTexture);
}

// With a touch catcher, a tap in the zone goes to the step's trigger object instead of what the
// zone shows, and ends the step through it.
TEST_F(TutorialTest, ATouchCatcherOverTheZoneSendsItsTouchesToTheTrigger) {
    int shownTaps = 0, triggerTaps = 0;
    auto shown = theme().createButton("shown");
    shown->resize(200, 100);
    shown->setPosition(600, 300);
    shown->click = [&] { ++shownTaps; };
    ui->root()->layerViews->addChild(shown);
    // Placed far below the zone, so a tap on the shown button can reach it only through the
    // catcher.
    auto trigger = box(100, 1500);
    orvane::TouchListener heard(trigger);
    heard.click = [&] { ++triggerTaps; };

    TutorialOptions options = targeting({shown});
    options.trigger = trigger;
    step(options); // the host makes the view at the first step
    view().addTouchCatcher();
    // Shows the step a second time, now with the catcher in place, and watches this showing's
    // promise.
    auto ended = testing_support::watch(step(options));
    // The catcher lies over the zone exactly, at the bottom of the overlay.
    ASSERT_GT(view().layerOverlay->numChildren(), 0);
    const auto catcher = view().layerOverlay->getChildAt(0);
    EXPECT_EQ(catcher->getBounds(view().layerOverlay.get()), view().pixelZone());
    tap(*shown);
    advance(1000);
    // The button under the catcher stays untouched, while the trigger gets the click once and ends
    // the step with true, as a tap step ends.
    EXPECT_EQ(shownTaps, 0);
    EXPECT_EQ(triggerTaps, 1);
    ASSERT_TRUE(ended->value);
    EXPECT_EQ(*ended->value, Value(true));
}

} // namespace
} // namespace shellui_testing
