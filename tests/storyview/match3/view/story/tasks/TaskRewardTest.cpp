// The task reward header: its count and visibility, the layout of gift, text and bar, the
// animations of a win and of another reward, and the openings of the engine's and the edition's
// gift with the packs flown through a booster view-controller double.
#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "match3/view/story/tasks/VTasksReward.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/scene/controls/Progress.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/text/Text.h"
#include "pwk/view/story/VTasksRewardPWK.h"
#include "runtime/loop/Loop.h"
#include "runtime/skeleton/Animation.h"
#include "runtime/skeleton/TrackEntry.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"
#include "storyview/support/StoryViewTest.h"

#include <gtest/gtest.h>

namespace {

using storyview_test::StoryViewTest;

// Notes each credit and flies for 2 s.
class RecordingBoosters : public match3::VCPlayerBoosters {
public:
    using VCPlayerBoosters::VCPlayerBoosters;

    // Keeps the packs and the start point for the test to read, and ignores the target place. The
    // returned tween stands for the flight, so a caller that waits for the credit to land waits
    // exactly its 2 s.
    match3::Match3Theme::Animation playCreditPacks(const std::vector<match3::PackOfBoosters>& packs,
                                                   match3::Match3Theme::Place from,
                                                   match3::Match3Theme::Place) override {
        credited = packs;
        // A place is a variant, and only a point is kept. A credit started from another kind of
        // place leaves fromPoint empty, which the test's ASSERT_TRUE tells apart from a wrong
        // position.
        if (const auto* point = std::get_if<rt::Point>(&from))
            fromPoint = *point;
        auto flight = std::make_shared<rt::Tween>(this, 2);
        // The flight advances with the loop that run() drives. Outside the juggler it would stay
        // at its start, and a credit waiting for it would not end.
        rt::Loop::current().juggler().add(flight);
        return flight;
    }

    std::vector<match3::PackOfBoosters> credited;
    std::optional<rt::Point> fromPoint;
};

// Headers sit in a list that is itself moved on the layer, so list coordinates and stage
// coordinates differ. The list's centre is (500, 700) inside the list and (540, 900) on the stage.
class TaskReward : public StoryViewTest {
protected:
    // EXPECT is used because gtest's ASSERT macros return from the function and so cannot stand in
    // a constructor. The list already exists here, as member initialisers run before the
    // constructor body.
    TaskReward() {
        EXPECT_TRUE(loadStoryAssets());
        list->resize(1000, 1400);
        list->setPosition(40, 200);
        layer()->addChild(list);
    }

    // Makes a reward of one pack holding the given number of bombs. With packs at 0 the booster
    // list stays empty, the case in which the header hides itself.
    std::shared_ptr<match3::TasksReward> reward(unsigned done, unsigned tasks, unsigned packs = 2) {
        auto made = std::make_shared<match3::TasksReward>();
        made->id = "gift";
        made->done = done;
        made->tasks = tasks;
        if (packs > 0)
            made->boosters.push_back(std::make_shared<match3::PackOfBoosters>(bomb, packs));
        return made;
    }
    // Works for the engine's header and the edition's alike. The header joins the list before
    // setup and resize, and a null reward is passed on as it is, for the "?/?" case.
    template <class Header> std::shared_ptr<Header> header(std::shared_ptr<match3::TasksReward> shown) {
        auto made = std::make_shared<Header>(app.get());
        list->addChild(made);
        made->setup(std::move(shown));
        // The height of 160 puts the middle of the header at 80, the y that the layout tests
        // expect for the gift and for the text with its bar.
        made->resize(1000, 160);
        return made;
    }
    static std::string count(const match3::VTasksReward& h) { return h.progress->label()->text(); }
    // An empty track 0 gives an empty name, so a comparison with "open" or "end" fails with a
    // readable message instead of dereferencing null.
    static std::string current(orvane::SkeletalAnimation& skeleton) {
        auto entry = skeleton.state().getCurrent(0);
        return entry ? entry->animation().name() : std::string();
    }

    std::shared_ptr<match3::Booster> bomb = std::make_shared<match3::Booster>("bomb", 1);
    std::shared_ptr<orvane::Container> list = std::make_shared<orvane::Container>();
};

TEST_F(TaskReward, AWinRunsTheBarAndTheCountChangesAtTheEnd) {
    auto r = reward(4, 15);
    auto h = header<match3::VTasksReward>(r);
    EXPECT_DOUBLE_EQ(h->progress->progress(), 4.0 / 15);
    EXPECT_EQ(count(*h), "4/15");
    EXPECT_EQ(h->label->text(), "Win levels to open the gift");
    EXPECT_TRUE(h->visible());
    // The header shows the same reward object, so raising done here is all that playUpdate needs
    // to find the new target.
    r->done = 5;
    ASSERT_TRUE(h->playUpdate());
    // At 0.9 s the bar is still on its way and the label keeps the old count. The label changes
    // only when the full second is over.
    run(0.9);
    EXPECT_EQ(count(*h), "4/15");
    run(0.1);
    EXPECT_DOUBLE_EQ(h->progress->progress(), 5.0 / 15);
    EXPECT_EQ(count(*h), "5/15");
}

TEST_F(TaskReward, NoPacksHidesTheHeaderAndNoRewardReadsUnknown) {
    // An empty booster list hides the header, while a missing reward below keeps it visible with a
    // bar at 0 and an update that returns nothing to play.
    EXPECT_FALSE(header<match3::VTasksReward>(reward(0, 15, 0))->visible());
    auto none = header<match3::VTasksReward>(nullptr);
    EXPECT_TRUE(none->visible());
    EXPECT_DOUBLE_EQ(none->progress->progress(), 0);
    EXPECT_EQ(count(*none), "?/?");
    EXPECT_FALSE(none->playUpdate());
}

TEST_F(TaskReward, TheGiftTextAndBarKeepTheirPlaces) {
    auto h = header<match3::VTasksReward>(reward(1, 15));
    EXPECT_DOUBLE_EQ(h->gift->x(), 140);
    EXPECT_DOUBLE_EQ(h->gift->y(), 80);
    for (const rt::DisplayObject* part :
         {static_cast<rt::DisplayObject*>(h->label.get()), static_cast<rt::DisplayObject*>(h->progress.get())}) {
        // Text and bar share both edges: they start at 230 and end at 930, which leaves 70 free on
        // the right of the 1000 wide header.
        EXPECT_DOUBLE_EQ(part->x(), 230);
        EXPECT_DOUBLE_EQ(part->x() + orvane::Container::getWidth(*part), 1000 - 70);
    }
    // Text, gap and bar centred in the middle band.
    const double top = h->label->y(), bottom = h->progress->y() + h->progress->h();
    EXPECT_DOUBLE_EQ(h->progress->y(), h->label->y() + h->label->height() + 20);
    EXPECT_NEAR((top + bottom) / 2, 80, 1);
}

TEST_F(TaskReward, AnotherRewardFadesOutAndInWithinASecond) {
    auto h = header<match3::VTasksReward>(reward(15, 15));
    auto replace = h->playReplace(reward(0, 20));
    EXPECT_NEAR(replace->totalTime(), 1, 1e-9);
    // Halfway the header is fully transparent, and the count already belongs to the new reward, so
    // the exchange of contents is not seen.
    run(0.5);
    EXPECT_DOUBLE_EQ(h->alpha(), 0);
    EXPECT_EQ(count(*h), "0/20");
    run(0.5);
    EXPECT_DOUBLE_EQ(h->alpha(), 1);
    EXPECT_TRUE(replace->isComplete());
}

TEST_F(TaskReward, TheEnginesGiftGoesToTheListsCentreAndBack) {
    auto h = header<match3::VTasksReward>(reward(15, 15));
    // The gift's resting scale comes from the layout, so it is noted first, and the opening is
    // checked as twice that value rather than as a fixed number.
    const double scale = h->gift->scaleX();
    h->playOpen();
    run(1);
    EXPECT_DOUBLE_EQ(h->gift->x(), 500);
    EXPECT_DOUBLE_EQ(h->gift->y(), 700);
    EXPECT_DOUBLE_EQ(h->gift->scaleX(), 2 * scale);
    h->playCredit(h->reward->boosters);
    run(0.5);
    EXPECT_DOUBLE_EQ(h->gift->x(), 140);
    EXPECT_DOUBLE_EQ(h->gift->y(), 80);
    EXPECT_DOUBLE_EQ(h->gift->scaleX(), scale);
}

TEST_F(TaskReward, TheEditionsGiftOpensFliesThePacksAndRests) {
    auto boosters = std::make_shared<RecordingBoosters>(app.get());
    // The double has to be in place before playCredit, which reaches the flight through
    // app->vcboosters.
    app->vcboosters = boosters;
    auto h = header<pwk::VTasksRewardPWK>(reward(15, 15, 3));
    ASSERT_TRUE(h->skeleton);
    EXPECT_FALSE(h->skeleton->visible());
    // The length comes from the skeleton itself, so the times below follow the asset. A length of
    // 0 would make the waits of half an opening meaningless.
    const double open = h->skeleton->getDuration("open");
    ASSERT_GT(open, 0);

    auto opening = h->playOpen();
    EXPECT_NEAR(opening->totalTime(), 0.7 + open / 2, 1e-9);
    run(0.05);
    EXPECT_FALSE(h->gift->visible());
    EXPECT_TRUE(h->skeleton->visible());
    // The time is now 0.75 s, just past the 0.7 s that come before the half "open" in the total
    // time, so the skeleton has arrived at the centre and plays "open".
    run(0.7);
    EXPECT_DOUBLE_EQ(h->skeleton->x(), 500);
    EXPECT_DOUBLE_EQ(h->skeleton->y(), 700);
    EXPECT_EQ(current(*h->skeleton), "open");
    run(open / 2);
    EXPECT_TRUE(opening->isComplete());

    auto credit = h->playCredit(h->reward->boosters);
    run(0.05);
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(boosters->credited.size(), 1u);
    EXPECT_EQ(boosters->credited[0].quantity, 3u);
    ASSERT_TRUE(boosters->fromPoint);
    // 200 above the gift at the list's centre, on the stage.
    EXPECT_DOUBLE_EQ(boosters->fromPoint->x, 40 + 500);
    EXPECT_DOUBLE_EQ(boosters->fromPoint->y, 200 + 700 - 200);
    // At 2.05 s the double's flight of 2 s is over, and only then does the closing "end" animation
    // begin. The credit completes after that animation's own length.
    run(2);
    EXPECT_EQ(current(*h->skeleton), "end");
    run(h->skeleton->getDuration("end"));
    EXPECT_TRUE(credit->isComplete());
    // At rest the plain gift is back, and the skeleton is hidden, disabled and returned to the
    // gift's x of 140, ready for another opening.
    EXPECT_TRUE(h->gift->visible());
    EXPECT_FALSE(h->skeleton->visible());
    EXPECT_FALSE(h->skeleton->enabled());
    EXPECT_DOUBLE_EQ(h->skeleton->x(), 140);
}

} // namespace
