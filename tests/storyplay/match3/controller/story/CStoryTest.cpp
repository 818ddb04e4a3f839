/*
 * Drives the story controller of a whole test app through loading chapters and their zones,
 * resolving which entities a step addresses, replaying story progress and ending paragraphs. The
 * content comes over requests from a test server, which some tests restart on an edited copy of
 * the files. Tests that need the configured chapters run makeApp, then loadStart, then a chapter
 * load, because paragraphs and zone entities exist only after that load. Results are read from the
 * shared player, story and track models, from the log and, for saving, from the member record held
 * by the server.
 */
#include "match3/controller/story/CStory.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/steps/StoryStepTrack.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "orvane/minigames/MiniGameMember.h"
#include "storyplay/support/StoryAppTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using match3::StoryChapter;
using match3::StoryParagraph;
using orvane::Value;

class CStoryTest : public story_testing::StoryAppTest {
protected:
    std::shared_ptr<StoryChapter> chapter(const std::string& id) {
        auto loaded = settle(story().loadChapter(id));
        EXPECT_TRUE(loaded->value) << (loaded->reason ? testing_support::describe(*loaded->reason) : "pending");
        return loaded->value ? *loaded->value : nullptr;
    }
    // Keeps the order in which getStepEntities returns the entities, so comparisons against a list
    // of ids check the order too.
    std::vector<std::string> targets(const match3::StoryStep& step) {
        std::vector<std::string> out;
        for (const auto& entity : story().getStepEntities(step))
            out.push_back(entity->id);
        return out;
    }
    // Ids of the player's open paragraphs in list order. endParagraph changes this list, so the
    // result is a snapshot.
    std::vector<std::string> openIds() {
        std::vector<std::string> out;
        for (const auto& paragraph : player().paragraphs)
            out.push_back(paragraph->id);
        return out;
    }
};

TEST_F(CStoryTest, EverySampleChapterAndZoneLoadsWithoutAWarningAndEveryTrackStepFindsItsEntities) {
    makeApp();
    loadStart();
    // Only problems logged after start-up count against the chapters, hence the number taken here
    // and compared at the end.
    const std::size_t before = problems().size();
    ASSERT_EQ(story().story->chapters.size(), 2u);
    for (const auto& each : story().story->chapters) {
        SCOPED_TRACE(each->id);
        // One call has to bring in both the chapter and the zone it names; the checks below look
        // at each separately.
        expectDone(story().loadChapterAndZones(each->id));
        EXPECT_TRUE(each->isLoaded);
        const auto zone = track().track->getZone(each->zone);
        ASSERT_TRUE(zone);
        EXPECT_TRUE(zone->isLoaded);
        EXPECT_GT(zone->entities.size(), 0u);
        for (const auto& paragraph : each->paragraphs)
            for (const auto& step : paragraph->steps) {
                // Other kinds of step, such as dialogues, address no entities and would fail the
                // check, so they are passed over. A track step with an empty result means that the
                // sample story names an id, group or file its zone does not have.
                if (dynamic_cast<const match3::StoryStepTrack*>(step.get())) {
                    EXPECT_FALSE(targets(*step).empty()) << paragraph->id << " " << step->identifier();
                }
            }
    }
    // Both chapters have been loaded by now, so a zone still unloaded here would be one that no
    // sample chapter uses.
    for (const auto& zone : track().track->zones)
        EXPECT_TRUE(zone->isLoaded) << zone->id;
    // The streamed message is evaluated only when the comparison fails, so back() is not called on
    // a passing run, even if the list is empty.
    EXPECT_EQ(problems().size(), before) << problems().back();
}

TEST_F(CStoryTest, ALinkToNoParagraphIsWarnedOfWithTheChaptersKey) {
    const auto content = copyContent();
    // The unnamed stream closes at the end of this statement, which puts the text on disk before
    // the server is restarted on the folder.
    std::ofstream(content / "story/chapter/2.json") << R"({"paragraphs": [{"id": "1", "next": ["7"]}, {"id": "2"}]})";
    restartStandIn(content);
    makeApp();
    loadStart();
    expectDone(story().loadChapter("2"));
    EXPECT_EQ(
        logCount(R"(read: story/chapter/2: paragraph "1" links to "7", which names no paragraph; the link is ignored)"),
        1u);
    // Paragraph 1 has no paragraph before it, and neither has 2, as the one link in the document
    // leads to the absent 7. Both are therefore heads.
    EXPECT_EQ(story().story->getChapter("2")->heads.size(), 2u) << "the link is left out";
}

TEST_F(CStoryTest, AChapterIdThatIsNoKeyRejectsWithoutAnyRequest) {
    makeApp();
    loadStart();
    // Both ids are put into the chapter list on purpose: a lookup would find them, so the
    // rejection below has to come from the check of the id's form.
    story().setStoryData(
        Value::parse(R"({"chapters": [{"id": "../x", "zone": "1"}, {"id": "2,story/config", "zone": "1"}]})"));
    // Switched on after loadStart, so that the requests of the start-up are not among the keys
    // checked at the end.
    requests(true);
    for (const char* id : {"../x", "2,story/config"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(failure(story().loadChapter(id)), "invalidData");
        EXPECT_EQ(failure(story().loadChapterAndZones(id)), "invalidData");
        // loadCurrentChapter takes the id from the player, which is how a bad id in restored
        // player data would get in. The player's chapter must stay null when the load is rejected.
        player().chapterId = id;
        EXPECT_EQ(failure(story().loadCurrentChapter()), "invalidData");
        EXPECT_FALSE(player().chapter) << "the player is left as it was";
    }
    // A well-formed id that is not in the list gives a different code, which keeps the two reasons
    // for failure apart.
    EXPECT_EQ(failure(story().loadChapter("3")), "notFound");
    EXPECT_TRUE(keysAsked().empty()) << "neither the chapter nor its zone";
    EXPECT_TRUE(logHolds("loadChapter: invalid chapter id ../x"));
}

// A new player has no chapterId and normally starts in the first chapter. With an empty list there
// is none to fall back on, so the load rejects and must not leave a half-set player behind.
TEST_F(CStoryTest, AStoryWithoutChaptersLeavesANewPlayerWithoutOne) {
    makeApp();
    story().setStoryData(Value::parse(R"({"chapters": []})"));
    EXPECT_EQ(failure(story().loadCurrentChapter()), "notFound");
    EXPECT_FALSE(player().chapterId);
    EXPECT_FALSE(player().chapter);
    EXPECT_TRUE(logHolds("loadCurrentChapter: unknown chapter"));
}

TEST_F(CStoryTest, ChapterZonesFollowTheTracksNamesAndAreWrittenBack) {
    makeApp();
    // The names have to be known before setStoryData, which does the translation. "Harbour"
    // becomes "2", while "1" has no entry in the map and stays as it is.
    track().namesToIds["Harbour"] = "2";
    const Value data = Value::parse(R"({"chapters": [{"id": "1", "name": "Square", "zone": "1"},
                                                    {"id": "2", "name": "Harbour", "zone": "Harbour"}]})");
    story().setStoryData(data);
    EXPECT_EQ(story().story->getChapter("2")->zone, "2");
    // What is written back holds the resolved id "2", not the name that was read, so names do not
    // survive a round trip.
    EXPECT_EQ(story().getStoryData().dump(),
              R"({"chapters":[{"id":"1","name":"Square","zone":"1"},{"id":"2","name":"Harbour","zone":"2"}]})");
    EXPECT_FALSE(story().story->getChapter("1")->isLoaded);
}

// Fixes the precedence of a step's selectors: "i" beats "g", and "g" beats "f". A selector that
// matches nothing gives an empty list and does not fall through to the next one.
TEST_F(CStoryTest, TrackStepsTargetAnIdThenAGroupThenAFileGroup) {
    makeApp();
    loadStart();
    expectDone(story().loadChapterAndZones("1"));
    StoryParagraph& paragraph = *story().story->getChapter("1")->getParagraph("7");
    struct Case {
        const char* step;
        std::vector<std::string> ids;
    };
    // In the fourth case "g" and "f" are both present and the result is the two stalls, not the
    // lamps. The fifth drops "g", and the same "f" now finds both lamps.
    const Case cases[] = {
        {R"({"t": "a", "i": "bakery#1"})", {"bakery#1"}},
        {R"({"t": "a", "i": "bakery#9"})", {}},
        {R"({"t": "a", "i": "bakery#1", "g": "market"})", {"bakery#1"}},
        {R"({"t": "f", "g": "market", "f": "lamp"})", {"stall#1", "stall#2"}},
        {R"({"t": "a", "f": "lamp"})", {"lamp#1", "lamp#2"}},
        {R"({"t": "a", "g": "nobody"})", {}},
        {R"({"t": "a"})", {}},
        {R"({"k": "a dialogue"})", {}},
    };
    for (const Case& c : cases) {
        auto step = match3::StoryStep::fromJSON(Value::parse(c.step));
        // A step reaches its zone through the paragraph that holds it, so it must be added before
        // its targets are asked for. It is removed again after each case to leave the loaded
        // chapter unchanged.
        paragraph.add(step);
        EXPECT_EQ(targets(*step), c.ids) << c.step;
        paragraph.remove(*step);
    }
    EXPECT_TRUE(targets(*match3::StoryStep::fromJSON(Value::parse(R"({"t": "a", "i": "bakery#1"})"))).empty())
        << "a step of no paragraph has no zone";
}

TEST_F(CStoryTest, TheEditorsReplayAppliesEveryParagraphNearerTheHeads) {
    makeApp();
    loadStart();
    player().chapterId = "1";
    expectDone(story().loadCurrentChapter());
    auto& chapter = *story().story->getChapter("1");
    StoryParagraph& market = *chapter.getParagraph("7");
    // EXPECT_THROW checks the type but not the text, so the inner try compares the message and
    // throws again for the outer check. This part must run before IS_EDITOR is set.
    EXPECT_THROW(
        {
            try {
                story().skipTo(market);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "CStory.skipTo: for editor only");
                throw;
            }
        },
        std::logic_error);

    match3::CMain::IS_EDITOR = true;
    // The second argument names the last step to apply, and it is included: the steps at index 0
    // and 1 take effect, the one at index 2 does not.
    const auto entities = story().skipTo(market, market.steps[1].get());
    const auto zone = track().track->getZone("1");
    EXPECT_EQ(entities, zone->entities);
    // These paragraphs lie before 7 along the links, so the replay plays them to the end and marks
    // them seen; 8 comes after it and stays unseen.
    for (const char* id : {"1", "5", "6"})
        EXPECT_TRUE(chapter.getParagraph(id)->seen) << id;
    EXPECT_FALSE(market.seen) << "applied up to the step, unfinished";
    EXPECT_EQ(market.done, 0u);
    EXPECT_FALSE(chapter.getParagraph("8")->seen);
    EXPECT_EQ(zone->getEntity("bakery#1")->file(), "track\\images\\bakery") << "from paragraph 5";
    EXPECT_EQ(zone->getEntity("fountain\\skeleton#1")->state["a"], "auto") << "paragraph 6's last";
    EXPECT_EQ(zone->getEntity("hero\\skeleton#1")->state["x"], 880);
    EXPECT_EQ(zone->getEntity("stall#1")->state["v"], "y") << "paragraph 7 up to its second step";
    EXPECT_EQ(zone->getEntity("lamp#1")->state["v"], "n") << "its third step is not applied";

    // Going backwards works because the zone is first put back to its initial state and the seen
    // marks are worked out anew. Without the reset the bakery would keep the file that paragraph 5
    // gave it.
    story().skipTo(*chapter.getParagraph("1"));
    EXPECT_FALSE(chapter.getParagraph("5")->seen);
    EXPECT_EQ(zone->getEntity("bakery#1")->file(), "track\\images\\bakery_broken") << "the zone restored";
}

TEST_F(CStoryTest, TheReplayEndsOnLinksThatCloseACircle) {
    makeApp();
    loadStart();
    expectDone(story().loadCurrentChapter());
    auto& chapter = *story().story->getChapter("1");
    // Links a hand-made graph could hold: 5 and 6 before each other.
    const auto two = chapter.getParagraph("5");
    const auto twelve = chapter.getParagraph("6");
    // Walking back from 5 now leads to 6 and from there to 5 again. The replay has to visit each
    // paragraph once, or it would not end.
    two->prev.push_back(twelve);
    twelve->prev.push_back(two);
    two->seen = true;
    // With 5 as the single open paragraph, the replay can reach 1 and 6 just through the prev
    // links.
    player().paragraphs = {two};
    story().skipToCurrentProgress();
    EXPECT_TRUE(chapter.getParagraph("1")->seen);
    EXPECT_TRUE(twelve->seen);
    EXPECT_TRUE(two->seen);
    EXPECT_EQ(track().track->getZone("1")->getEntity("bakery#1")->file(), "track\\images\\bakery");
    // Takes off the two links pushed above, last in and first out, so that the circle does not
    // outlive the test.
    two->prev.pop_back();
    twelve->prev.pop_back();
}

TEST_F(CStoryTest, EveryTaskPlaysTheCurrentLevelOfTheDefaultEpisodes) {
    makeApp();
    // No episodes have been given to the player yet, and the answer is then null instead of an
    // error.
    EXPECT_EQ(story().getTaskLevel(), nullptr);
    auto episode = std::make_shared<match3::Episode>();
    episode->current = std::make_shared<match3::Level>();
    auto other = std::make_shared<match3::Episode>();
    other->group = "bonus";
    other->current = std::make_shared<match3::Level>();
    // The bonus episode comes first in the list and also has a current level, so taking simply the
    // first episode would fail here.
    player().episodes = {other, episode};
    EXPECT_EQ(story().getTaskLevel(), episode->current);
}

TEST_F(CStoryTest, TheStartUpOpensTheIntroductionAndItsEndIsSavedOnTheServer) {
    makeApp();
    logIn();
    auto connected = settle(app->loadConnected());
    ASSERT_TRUE(connected->value) << (connected->reason ? testing_support::describe(*connected->reason) : "pending");
    ASSERT_TRUE(player().chapter);
    EXPECT_EQ(player().chapter->id, "1");
    EXPECT_EQ(openIds(), std::vector<std::string>{"1"});
    // Each open paragraph has its counter of wins from the moment it opens, starting at 0.
    EXPECT_EQ(player().paragraphTasks.dump(), R"({"1":0})");
    const auto intro = story().getNextUnseenParagraph();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->id, "1") << "the introduction has no tasks";

    // Ending the head closes it and opens both of its successors at once; the save below has to
    // follow, as the record is read from the server.
    story().endParagraph(*intro);
    EXPECT_EQ(openIds(), (std::vector<std::string>{"5", "6"}));
    expectDone(app->member->save());
    const Json held = record(memberId());
    ASSERT_TRUE(held.is_object());
    // The record holds counters for the open paragraphs alone: 1 is gone from it although the
    // player has seen it.
    EXPECT_EQ(held["data"]["story"].dump(), R"({"chapter":"1","tasks":{"5":0,"6":0}})");
}

} // namespace
