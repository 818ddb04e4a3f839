// The story player over chapter 1 of the repository's story, on the manual clock against the
// stand-in: when each step starts in its sequence, the skip, failures, chapter ends, the ripple of
// a track animation, mentions, the text export and what the server holds afterwards.
#include "match3/viewcontroller/story/VCStory.h"

#include "common/SourceRoot.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/characters/VCharacterImage.h"
#include "match3/view/story/characters/VCharacterScreen.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/track/VTrack.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/text/Text.h"
#include "pwk/view/story/VCharacterSkeletalPWK.h"
#include "pwk/viewcontroller/story/VCStoryPWK.h"
#include "runtime/display/Stage.h"
#include "storyplay/support/StoryPlayerTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using story_testing::PlayedStep;
using story_testing::StoryPlayerTest;

// A step of a class the player has no player for.
class OddWait : public match3::StoryStepWait {};

// The fixture adds short cuts over the started player: playing one paragraph alone, waiting for a
// step, tapping the skip, reading the tracking events and leaving one paragraph open. They drive
// the manual clock themselves, so a test must not expect time to stand still across a call to
// playAlone() or waitForLine().
class VCStoryTest : public StoryPlayerTest {
protected:
    // Sets only the story factory and leaves the others as a default table has them. The tests
    // that cast app->vcstory to match3::VCStory build their app with it. The lambda captures
    // nothing, so the table may go out of scope once it has been copied.
    static match3::CMainFactories plainPlayer() {
        match3::CMainFactories factories;
        factories.vcStory = [](match3::CMain& made) { return std::make_shared<match3::VCStory>(&made); };
        return factories;
    }
    // Plays the paragraph on its own, without taps, for that long; false when it did not settle.
    bool playAlone(const std::shared_ptr<match3::StoryParagraph>& paragraph, double time) {
        // playParagraph() is used and not play(), because play() carries on with the next unseen
        // paragraph and its promise would stay open. The result is true for a rejection as well as
        // a resolution, so a caller that cares which one it was must check the events or the log.
        auto outcome = testing_support::watch(storyPlayer().playParagraph(paragraph));
        play(time, false);
        return outcome->settled();
    }
    void waitForLine(const std::string& key) {
        // Gives up after 1000 ticks of 0.016, which is 16 seconds of clock, and stops on the tick
        // where the line first shows up. It never taps, so a line that waits for a tap before this
        // one must be tapped away by the test.
        for (int i = 0; i < 1000 && played(key).empty(); ++i)
            play(0.016, false);
        // An ASSERT leaves only this helper: the test is marked as failed but its next lines still
        // run.
        ASSERT_FALSE(played(key).empty()) << key;
    }
    void tapSkip() {
        // The bounds are taken relative to the stage, the space the tap is given in, so the tap
        // lands in the middle of the button wherever the layout puts it.
        const rt::Rectangle bounds = dialogue->skip->getBounds(app->scene->instance()->stage().get());
        tapAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    // Picks the events that end in the given tracking name, in the order they were sent. For
    // "c1-p1" the event "story_play/c1-p1" has 16 characters and is compared from 16 - 5 = 11 on;
    // "story_play/c1-p10" does not match, since its last five characters are "1-p10". The size
    // test comes first so that the subtraction cannot wrap around.
    std::vector<std::string> eventsOf(const std::string& tracking) const {
        std::vector<std::string> out;
        for (const auto& event : *events)
            if (event.size() > tracking.size() &&
                event.compare(event.size() - tracking.size(), tracking.size(), tracking) == 0)
                out.push_back(event);
        return out;
    }
    // Every paragraph of the chapter complete and seen but the one given, which is left open alone.
    void leaveOpen(match3::StoryChapter& chapter, const std::string& id) {
        for (const auto& paragraph : chapter.paragraphs) {
            paragraph->done = paragraph->tasks;
            paragraph->seen = paragraph->id != id;
        }
        // The player's open list is replaced as well as the flags, so that the flags in the
        // chapter and the player's own list agree on which paragraph is left.
        player().paragraphs = {chapter.getParagraph(id)};
    }
};

// One table covers the sequences. The wait lengths differ within a case, so that each label names
// one step and its start tells what it waited for.
TEST_F(VCStoryTest, StepsStartInTheirSequences) {
    struct Case {
        const char* name;
        const char* steps;
        bool foreground;
        // label, start, end (−1: not checked); a start of −1 means never played.
        std::vector<std::tuple<std::string, double, double>> expected;
    };
    // In the first case w2 starts with w1 at 0 and runs to 2, so w0.5 waits for the longer of the
    // two and starts at 2, not at 1. In the "start and end" case the step listed first plays last,
    // at 2, and the sound ends where it starts, so it does not hold back w1. A foreground on
    // screen makes the black step last 3.7 instead of 3.2, while the animation beside it still
    // starts at 1.5.
    const std::vector<Case> cases = {
        {"after, with, after",
         R"([{"t":"w","seconds":1},{"t":"w","sq":"with","seconds":2},{"t":"w","seconds":0.5}])",
         false,
         {{"w1", 0, 1}, {"w2", 0, 2}, {"w0.5", 2, 2.5}}},
        {"with, after",
         R"([{"t":"w","sq":"with","seconds":2},{"t":"w","seconds":1}])",
         false,
         {{"w2", 0, 2}, {"w1", 2, 3}}},
        {"black with an animation",
         R"([{"t":"b","k":"Later"},{"t":"a","sq":"with","i":"bakery#1","s":{}},{"t":"w","seconds":1}])",
         false,
         {{"b:Later", 0, 3.2}, {"a:bakery#1", 1.5, -1}, {"w1", 3.2, 4.2}}},
        {"black after the foreground",
         R"([{"t":"b","k":"Later"},{"t":"a","sq":"with","i":"bakery#1","s":{}},{"t":"w","seconds":1}])",
         true,
         {{"b:Later", 0, 3.7}, {"a:bakery#1", 1.5, -1}, {"w1", 3.7, 4.7}}},
        {"start and end",
         R"([{"t":"w","sq":"end","seconds":0.5},{"t":"s","sq":"start","so":"birds"},{"t":"w","seconds":1},{"t":"w","sq":"with","seconds":2}])",
         false,
         {{"s:birds", 0, 0}, {"w1", 0, 1}, {"w2", 0, 2}, {"w0.5", 2, 2.5}}},
        {"unknown sequence",
         R"([{"t":"w","sq":"later","seconds":2},{"t":"w","seconds":0.5}])",
         false,
         {{"w2", -1, -1}, {"w0.5", 0, 0.5}}},
    };
    startPlayer();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player and reuse labels such as w1, so the recorded steps are
        // emptied before each; otherwise the check for exactly one step per label would count
        // those of earlier cases.
        storyPlayer().steps.clear();
        // The overlay gets its second to appear before mark(), so that this time is not part of
        // the measured starts.
        if (c.foreground) {
            dialogue->show();
            dialogue->showForeground();
            play(1, false);
            ASSERT_TRUE(dialogue->isDisplayed);
        }
        // Each case gets its own id, t1, t2 and so on. The events are not emptied between cases,
        // and the id is what keeps one case's events apart from the next one's.
        auto paragraph = openParagraph(R"({"id":"t)" + std::to_string(++n) + R"(","tasks":0,"steps":)" + c.steps + "}");
        mark();
        // Six seconds cover the longest case, which ends at 4.7, so a paragraph still open by then
        // is stuck and not merely slow.
        ASSERT_TRUE(playAlone(paragraph, 6));
        for (const auto& [label, start, end] : c.expected) {
            SCOPED_TRACE(label);
            const auto steps = played(label);
            // A negative start stands for a step that must not be played at all. The paragraph
            // still settles and the step after it starts at 0, so an unknown sequence costs no
            // time.
            if (start < 0) {
                EXPECT_TRUE(steps.empty());
                continue;
            }
            ASSERT_EQ(steps.size(), 1u);
            EXPECT_NEAR(steps[0].start, start, 0.04);
            if (end >= 0) {
                EXPECT_NEAR(steps[0].end, end, 0.04);
            }
        }
        // Exactly one play and one read event, also for the case whose first step is left out:
        // passing over a step is neither a skip nor a failure.
        EXPECT_EQ(
            eventsOf("c1-pt" + std::to_string(n)),
            (std::vector<std::string>{"story_play/c1-pt" + std::to_string(n), "story_read/c1-pt" + std::to_string(n)}));
    }
}

// The skip comes during the second line, so the paragraph has a finished line, a running one and
// lines not yet started. The animation at the end is never played as a step, yet its x of 321 must
// be in the track's model, since later paragraphs build on that state.
TEST_F(VCStoryTest, ASkipStopsTheLinesLeftAppliesTheStatesAndPlaysOn) {
    startPlayer();
    auto paragraph = openParagraph(R"({"id":"x","tasks":0,"steps":[
        {"k":"c1_intro_1","tk":"hero","l":"hero"},{"k":"c1_intro_2","tk":"grandma","l":"hero","r":"grandma"},
        {"k":"c1_bakery_1","tk":"hero","l":"hero"},{"k":"c1_bakery_2","tk":"hero","l":"hero"},
        {"t":"a","sq":"with","i":"tree#1","s":{"x":321}}]})");
    // Started with play(), as the test is also about what follows: the promise covers the next
    // paragraph too and is therefore still open at the end.
    auto outcome = testing_support::watch(storyPlayer().play(paragraph));
    waitForLine("c1_intro_1");
    play(0.5, false);
    tapAt(540, 960);
    waitForLine("c1_intro_2");
    play(0.5, false);
    tapSkip();
    play(3, false);
    EXPECT_TRUE(played("c1_bakery_1").empty());
    EXPECT_TRUE(played("c1_bakery_2").empty());
    EXPECT_TRUE(played("a:tree#1").empty());
    // A skipped paragraph sends the skip event in place of the read one, never both, though it
    // counts as seen either way.
    EXPECT_EQ(eventsOf("c1-px"), (std::vector<std::string>{"story_play/c1-px", "story_skip/c1-px"}));
    EXPECT_TRUE(logHolds("playParagraph: skipped"));
    EXPECT_EQ(track().track->getZone("1")->entitiesById.at("tree#1")->state["x"].get<double>(), 321);
    EXPECT_TRUE(paragraph->seen);
    // The introduction, the next unseen paragraph, plays in its place.
    EXPECT_EQ(eventsOf("c1-p1").front(), "story_play/c1-p1");
    EXPECT_FALSE(outcome->settled());
}

TEST_F(VCStoryTest, AFailedStepFinishesItsParagraphAndAnEmptyOneIsRead) {
    startPlayer();
    auto failing = openParagraph(R"({"id":"f","tasks":0,"steps":[{"t":"w","seconds":0.5},
        {"t":"a","i":"bakery#1","s":{"x":222}}]})");
    // OddWait is a class of this test, so it is added as an object to the paragraph made from the
    // JSON.
    failing->add(std::make_shared<OddWait>(), 1);
    auto outcome = testing_support::watch(storyPlayer().play(failing));
    play(2, false);
    EXPECT_TRUE(logHolds("playParagraph: error"));
    EXPECT_TRUE(logHolds("not supported yet"));
    // A failure sends neither a read nor a skip event. The paragraph is still closed like a
    // skipped one: x becomes 222, it is marked seen and the introduction starts, so one broken
    // step cannot hold up the story.
    EXPECT_EQ(eventsOf("c1-pf"), (std::vector<std::string>{"story_play/c1-pf"}));
    EXPECT_EQ(track().track->getZone("1")->entitiesById.at("bakery#1")->state["x"].get<double>(), 222);
    EXPECT_TRUE(failing->seen);
    EXPECT_EQ(eventsOf("c1-p1").front(), "story_play/c1-p1");
    EXPECT_FALSE(outcome->settled());

    // With no step to wait for, the paragraph must settle by itself within 0.1 seconds, and it
    // still sends both events.
    auto empty = openParagraph(R"({"id":"e","tasks":0,"steps":[]})");
    ASSERT_TRUE(playAlone(empty, 0.1));
    EXPECT_EQ(eventsOf("c1-pe"), (std::vector<std::string>{"story_play/c1-pe", "story_read/c1-pe"}));
}

TEST_F(VCStoryTest, PlayOnWithNothingUnseenResolvesWithoutTheOverlay) {
    startPlayer();
    // With each open paragraph seen, playOn() finds nothing to play. It must resolve rather than
    // stay pending, and without flashing the overlay or sending an event.
    for (const auto& paragraph : player().paragraphs)
        paragraph->seen = true;
    auto outcome = testing_support::watch(storyPlayer().playOn());
    play(0.1, false);
    EXPECT_TRUE(outcome->value);
    EXPECT_FALSE(dialogue->isShown());
    EXPECT_TRUE(events->empty());
}

TEST_F(VCStoryTest, TheLastTailOfAChapterCarriesTheStoryIntoTheNextAndTheLastChapterCancels) {
    startPlayer();
    auto& first = *story().getCurrentChapter();
    leaveOpen(first, "8");
    auto outcome = testing_support::watch(storyPlayer().play(first.getParagraph("8")));
    // The titles the cover shows on the way: the next chapter's name, then its introduction's own.
    std::vector<std::string> titles;
    // Plays at most 60 * 0.5 = 30 seconds and stops once the next chapter's introduction has
    // started. The title is read after each half second, and a text equal to the last one is
    // dropped, so a title that stays up for several rounds is listed once.
    for (int i = 0; i < 60 && eventsOf("c2-p1").empty(); ++i) {
        play(0.5);
        if (vtrack->title->visible() && (titles.empty() || titles.back() != vtrack->title->text()))
            titles.push_back(vtrack->title->text());
    }
    EXPECT_EQ(eventsOf("c1-p8"), (std::vector<std::string>{"story_play/c1-p8", "story_read/c1-p8"}));
    ASSERT_EQ(eventsOf("c2-p1").size(), 1u);
    EXPECT_EQ(story().getCurrentChapter()->id, "2");
    ASSERT_FALSE(track().track->zonesDisplayed.empty());
    EXPECT_EQ(track().track->zonesDisplayed.front()->id, "2");
    EXPECT_EQ(titles, (std::vector<std::string>{"Ce soir-là", "Le port", "Le lendemain matin"}));
    // Story mode again for the new chapter's introduction.
    EXPECT_TRUE(dialogue->isShown());
    // The promise from the first chapter's paragraph settles only after the second chapter's
    // introduction has been read: one call to play() spans the chapter change.
    for (int i = 0; i < 60 && !outcome->settled(); ++i)
        play(0.5);
    EXPECT_EQ(eventsOf("c2-p1").back(), "story_read/c2-p1");

    auto& second = *story().getCurrentChapter();
    // The second chapter has no successor, so the same path ends in a rejection. It is a
    // cancellation and not an error, and the overlay is gone by then.
    leaveOpen(second, "4");
    auto last = testing_support::watch(storyPlayer().play(second.getParagraph("4")));
    for (int i = 0; i < 60 && !last->settled(); ++i)
        play(0.5);
    ASSERT_TRUE(last->reason);
    EXPECT_TRUE(last->reason->isCancellation());
    EXPECT_EQ(last->reason->message(), "cancelled");
    EXPECT_FALSE(dialogue->isShown());
}

TEST_F(VCStoryTest, AnAnimationOnSeveralEntitiesRipplesUpTheScreen) {
    startPlayer();
    auto& zone = *track().track->getZone("1");
    // The heights are given out of order, so the expected order of 900, 700, 500 can only come
    // from sorting by y, the lowest on screen first, and not from the order of adding.
    for (const int y : {500, 900, 700}) {
        auto made = std::make_shared<match3::TrackEntity>();
        made->id = "trio" + std::to_string(y);
        made->groups = std::vector<std::string>{"trio"};
        made->state = {{"x", 300}, {"y", y},   {"z", 0},      {"l", 0},
                       {"v", "y"}, {"f", "n"}, {"a", "none"}, {"file", "track\\images\\bakery"}};
        made->backup();
        zone.addEntity(made);
        // The entity goes into the zone, which is the model, and also to the track
        // view-controller, whose changes are checked below.
        vctrack().addVEntity(made);
    }
    auto paragraph = openParagraph(R"({"id":"r","tasks":0,"steps":[{"t":"a","sq":"with","g":"trio","s":{}}]})");
    ASSERT_TRUE(playAlone(paragraph, 2));
    const auto& changes = vctrack().changes;
    ASSERT_EQ(changes.size(), 3u);
    // The delays agree with 1 - e^(-0.1) = 0.0952 and 1 - e^(-0.2) = 0.1813, so the gaps shrink:
    // 0.0952 before the second entity and 0.0861 before the third.
    const std::vector<std::pair<std::string, double>> expected = {
        {"trio900", 0}, {"trio700", 0.0952}, {"trio500", 0.1813}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(changes[i].first, expected[i].first);
        EXPECT_NEAR(changes[i].second, expected[i].second, 0.0001);
    }
}

TEST_F(VCStoryTest, MentionsAreReplacedInOnePass) {
    makeApp(plainPlayer());
    // Only two characters have a name here. "tricky" has a mention inside its own name, which must
    // come out untouched, as the inserted text is not searched again; "nobody" has no entry and
    // shows how a missing name is written.
    app->lang.changeFromText("en", R"({"characters.hero": "Alex", "characters.tricky": "@hero's twin"})");
    auto& player = dynamic_cast<match3::VCStory&>(*app->vcstory);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Hi @hero!", "Hi Alex!"},
        {"@nobody", "{!nobody}"},
        {"@hero and @hero again", "Alex and Alex again"},
        {"@tricky meets @hero", "@hero's twin meets Alex"},
        {"no one @ all", "no one @ all"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(player.replaceCharacterMentions(input), expected) << input;
}

TEST_F(VCStoryTest, TheTextExportOfTheSampleStory) {
    makeApp(plainPlayer());
    loadStart();
    auto exported = settle(dynamic_cast<match3::VCStory&>(*app->vcstory).getTextExport());
    ASSERT_TRUE(exported->value);
    // The export is compared as a whole, line breaks included, so a change of the sample story or
    // of the format needs a new fixture. A fixture that cannot be opened reads as an empty text.
    std::ifstream in(testsupport::fixturesRoot() / "storyplay/text_export.txt");
    const std::string expected(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(*exported->value, expected);
}

TEST_F(VCStoryTest, TheIntroductionPlayedOnIsSeenOnTheServer) {
    startPlayer();
    auto outcome = testing_support::watch(storyPlayer().playOn());
    for (int i = 0; i < 60 && !outcome->settled(); ++i)
        play(0.5);
    ASSERT_TRUE(outcome->value);
    EXPECT_EQ(eventsOf("c1-p1"), (std::vector<std::string>{"story_play/c1-p1", "story_read/c1-p1"}));
    EXPECT_FALSE(dialogue->isShown());
    int turns = 0;
    runUntil([&] { return ++turns > 300; });
    const Json stored = record(memberId());
    SCOPED_TRACE(stored.dump());
    // Seen: out of the open paragraphs, its successors open in its place.
    EXPECT_EQ(stored["data"]["story"], Json::parse(R"({"chapter": "1", "tasks": {"5": 0, "6": 0}})"));
}

} // namespace

namespace {

// Both players are made by hand next to the app's own, so the kinds can be compared without
// starting a second app.
TEST_F(VCStoryTest, EachPlayerMakesItsKindOfCharacterForTheDialoguesAndTheMainScreen) {
    makeApp(plainPlayer());
    match3::VCStory engine(app.get());
    pwk::VCStoryPWK edition(app.get());
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::VCharacterImage>(engine.createVCharacter(app.get(), true)));
    auto skeletal = edition.createVCharacter(app.get(), false);
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VCharacterSkeletalPWK>(skeletal));
    EXPECT_FALSE(skeletal->isLeft);
    // The main screen's pop-in: the same kind inside a holder the main screen drives.
    auto popIn = edition.createVCharacter(true);
    ASSERT_TRUE(popIn);
    auto& holder = dynamic_cast<match3::VCharacterScreen&>(*popIn.view());
    // The handle offers the view and the interface separately; both must be the same holder, or
    // calls through the interface would move a figure that is not on screen.
    EXPECT_EQ(popIn.seam(), static_cast<match3::IVCharacter*>(&holder));
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VCharacterSkeletalPWK>(holder.figure));
    EXPECT_TRUE(holder.figure->isLeft);
    // Turned to the other side, the figure is mirrored no more.
    popIn->setupCharacter("hero", "normal");
    // A negative scale is the mirrored figure. The sign is read after setupCharacter() and again
    // after setSide(), which must change the figure inside the holder and not just the holder's
    // flag.
    EXPECT_LT(holder.figure->display->scaleX(), 0);
    popIn->setSide(false);
    EXPECT_FALSE(holder.figure->isLeft);
    EXPECT_GT(holder.figure->display->scaleX(), 0);
    // The story views reach the app's player for their characters.
    EXPECT_EQ(&match3::IStoryCharacters::of(*app), dynamic_cast<match3::IStoryCharacters*>(app->vcstory.get()));
}

} // namespace

namespace {

TEST_F(VCStoryTest, ASoundNameThatIsNoPlainNamePlaysNothingAndSettlesAtOnce) {
    startPlayer();
    // A parent path, a subfolder and an empty name are each refused. The sound still counts as a
    // played step, hence two steps, but takes no time: the wait behind it starts at 0, so a bad
    // name cannot stall a paragraph.
    for (const char* name : {"../secret", "track/birds", ""}) {
        SCOPED_TRACE(name);
        storyPlayer().steps.clear();
        auto paragraph = openParagraph(std::string(R"({"id":"snd","tasks":0,"steps":[{"t":"s","so":")") + name +
                                       R"("},{"t":"w","seconds":0.5}]})");
        mark();
        ASSERT_TRUE(playAlone(paragraph, 1));
        ASSERT_EQ(storyPlayer().steps.size(), 2u);
        EXPECT_NEAR(storyPlayer().steps[1].start, 0, 0.02);
        EXPECT_TRUE(logHolds(std::string("playStep: no sound of that name ") + name));
    }
}

} // namespace
