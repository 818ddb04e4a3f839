/*
 * Builds small chapters from node lists or JSON and checks the graph a StoryChapter keeps over its
 * paragraphs. Links are stored as ids in nextIds; path() turns them into next and prev and works
 * out distances, order, heads and tails. Tests that read a document or push an id by hand
 * therefore call path() before they look at the links. Others cover progress, step lists,
 * renaming, JSON and the chapters of a Story. LogLines collects what is logged, so it is made
 * before the call whose warnings are counted.
 */
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryIds.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepBlack.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/story/steps/StoryStepTrackFocus.h"
#include "story/StoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

using match3::StoryChapter;
using match3::StoryParagraph;
using match3::StoryStep;
using orvane::Value;
using story_test::chapterOf;
using story_test::idsOf;
using story_test::LogLines;

using Ids = std::vector<std::string>;

// Lists the distances in the order of chapter.paragraphs, so one expected list checks the sorting
// as well.
std::vector<unsigned> distancesOf(const StoryChapter& chapter) {
    std::vector<unsigned> out;
    for (const auto& p : chapter.paragraphs)
        out.push_back(p->distance);
    return out;
}

TEST(StoryChapter, AChapterWithoutParagraphsIsCompleteAndWritesAnEmptyList) {
    StoryChapter chapter("3", "Three", "2");
    chapter.path();
    // No tail is left to finish, so an empty chapter counts as complete.
    EXPECT_TRUE(chapter.complete());
    EXPECT_TRUE(chapter.heads.empty());
    EXPECT_TRUE(chapter.tails.empty());
    EXPECT_TRUE(chapter.tasks.empty());
    EXPECT_EQ(chapter.getTotalLevels(), 0u);
    EXPECT_EQ(chapter.getNewParagraphId(), "1");
    EXPECT_EQ(chapter.toJSON().dump(), R"({"id":"3","zone":"2","published":0,"paragraphs":[]})");
}

TEST(StoryChapter, DistancesAreTheLongestRouteAndTiesSortByIdAsText) {
    // Listed out of order: path() sorts them.
    auto chapter = chapterOf({{"D", {}}, {"B", {"D"}}, {"A", {"B", "C"}}, {"C", {"D"}}});
    EXPECT_EQ(idsOf(chapter->paragraphs), (Ids{"A", "B", "C", "D"}));
    // Paragraphs sort by distance first and by id within a distance: A starts at 0, B and C are
    // one link away, D two.
    EXPECT_EQ(distancesOf(*chapter), (std::vector<unsigned>{0, 1, 1, 2}));
    EXPECT_EQ(idsOf(chapter->heads), (Ids{"A"}));
    EXPECT_EQ(idsOf(chapter->tails), (Ids{"D"}));
    EXPECT_EQ(idsOf(chapter->getParagraph("D")->prev), (Ids{"B", "C"}));

    // connect() appends the id and brings the distances up to date without a call to path(). The
    // direct link makes a route of length 1, but the one through B or C still has 2.
    chapter->connect(*chapter->getParagraph("A"), *chapter->getParagraph("D"));
    EXPECT_EQ(chapter->getParagraph("A")->nextIds, (Ids{"B", "C", "D"}));
    EXPECT_EQ(chapter->getParagraph("D")->distance, 2u) << "the longest route counts";

    auto ties = chapterOf({{"9", {}}, {"10", {}}, {"x", {"9"}}});
    // x links to 9, so 9 has distance 1 and comes last. 10 and x are both heads and sort as text.
    EXPECT_EQ(idsOf(ties->paragraphs), (Ids{"10", "x", "9"}));
}

TEST(StoryChapter, LinksToItselfTwiceOrBackwardsAreRefused) {
    auto chapter = chapterOf({{"A", {"B"}}, {"B", {"C"}}, {"C", {}}});
    const std::string before = chapter->toJSON().dump();
    StoryParagraph& a = *chapter->getParagraph("A");
    StoryParagraph& b = *chapter->getParagraph("B");
    StoryParagraph& c = *chapter->getParagraph("C");
    // The four refused links in turn: to itself, a second one to B, one that would close A, B, C
    // into a ring, and one back to B.
    chapter->connect(a, a);
    chapter->connect(a, b);
    chapter->connect(c, a);
    chapter->connect(c, b);
    EXPECT_EQ(chapter->toJSON().dump(), before);
    EXPECT_EQ(a.nextIds, (Ids{"B"}));
    EXPECT_TRUE(c.nextIds.empty());
    EXPECT_TRUE(chapter->isDescendant(a, c));
    EXPECT_FALSE(chapter->isDescendant(c, a));
    EXPECT_FALSE(chapter->isDescendant(a, a)) << "one link at least";

    chapter->disconnect(a, b);
    EXPECT_TRUE(a.nextIds.empty());
    // B has lost its only incoming link and becomes a head, while C still hangs on B.
    EXPECT_EQ(idsOf(chapter->heads), (Ids{"A", "B"}));
}

TEST(StoryChapter, PublishedLimitsTheDepthAndZeroPublishesAll) {
    auto chapter = chapterOf({{"1", {"2"}}, {"2", {"3"}}, {"3", {"4"}}, {"4", {}}});
    const auto published = [&] {
        std::vector<bool> out;
        for (const auto& p : chapter->paragraphs)
            out.push_back(p->isPublished());
        return out;
    };
    chapter->published = 2;
    // A paragraph is published up to the distance named, inclusive: 2 lets through distances 0, 1
    // and 2 and stops the fourth paragraph at 3. isPublished() reads the field afresh, so no
    // path() is needed after changing it.
    EXPECT_EQ(published(), (std::vector<bool>{true, true, true, false}));
    chapter->published = 0;
    // Zero is a special case: taken as a depth it would publish the head alone.
    EXPECT_EQ(published(), (std::vector<bool>{true, true, true, true}));
}

TEST(StoryChapter, ProgressDecidesCompleteUnlockedAndTheChaptersEnd) {
    // The third entry of a node is its number of tasks; intro has none.
    auto chapter = chapterOf({{"intro", {"a", "b"}}, {"a", {"join"}, 2}, {"b", {"join"}, 1}, {"join", {}, 3}});
    StoryParagraph& intro = *chapter->getParagraph("intro");
    StoryParagraph& a = *chapter->getParagraph("a");
    StoryParagraph& b = *chapter->getParagraph("b");
    StoryParagraph& join = *chapter->getParagraph("join");
    // With no tasks there is nothing to do, so intro is complete from the start but is no mission,
    // and it is left out of chapter->tasks.
    EXPECT_TRUE(intro.complete());
    EXPECT_FALSE(intro.mission());
    EXPECT_TRUE(intro.unlocked()) << "a head is unlocked before anything is seen";
    EXPECT_FALSE(a.unlocked());
    EXPECT_EQ(idsOf(chapter->tasks), (Ids{"a", "b", "join"}));
    // The tasks of all paragraphs together: 0 + 2 + 1 + 3.
    EXPECT_EQ(chapter->getTotalLevels(), 6u);

    // intro was complete already; being seen is what opens the paragraphs after it.
    intro.seen = true;
    EXPECT_TRUE(a.unlocked());
    EXPECT_TRUE(b.unlocked());

    // join waits for both of its predecessors, and each must be complete and seen.
    a.done = 2;
    a.seen = true;
    b.done = 1;
    EXPECT_FALSE(join.unlocked()) << "b is complete but not seen";
    b.seen = true;
    EXPECT_TRUE(join.unlocked());

    EXPECT_FALSE(chapter->complete());
    join.done = 3;
    EXPECT_FALSE(chapter->complete()) << "its tail is complete but not seen";
    join.seen = true;
    EXPECT_TRUE(chapter->complete());
    EXPECT_EQ(join.trackingId(), "c1-pjoin");
}

TEST(StoryChapter, ARemovedParagraphIsNoLongerWrittenAsALink) {
    auto chapter = chapterOf({{"A", {"B"}}, {"B", {}}});
    // Kept here because the paragraph is still looked at after the chapter has let go of it.
    auto b = chapter->getParagraph("B");
    chapter->remove(*b);
    chapter->path();
    EXPECT_EQ(b->chapter, nullptr);
    EXPECT_EQ(chapter->getParagraph("B"), nullptr);
    const auto& a = *chapter->getParagraph("A");
    // The stored id outlives the paragraph, but toJSON() leaves out a link that leads nowhere.
    // With no real link left, A is also a tail.
    EXPECT_EQ(a.nextIds, (Ids{"B"}));
    EXPECT_EQ(a.toJSON()["next"], Value::array());
    EXPECT_EQ(idsOf(chapter->tails), (Ids{"A"}));
}

TEST(StoryChapter, RenamingAParagraphMovesTheLinksToIt) {
    auto chapter = chapterOf({{"A", {"B", "C"}}, {"B", {}}, {"C", {"B"}}});
    auto b = chapter->getParagraph("B");
    chapter->setParagraphId(*b, "12");
    EXPECT_EQ(b->id, "12");
    EXPECT_EQ(chapter->getParagraph("12"), b);
    EXPECT_EQ(chapter->getParagraph("B"), nullptr);
    // The id is replaced in place, so the order of A's links stays: B, C becomes 12, C.
    EXPECT_EQ(chapter->getParagraph("A")->nextIds, (Ids{"12", "C"}));
    EXPECT_EQ(chapter->getParagraph("C")->nextIds, (Ids{"12"}));
    EXPECT_EQ(idsOf(chapter->getParagraph("A")->next), (Ids{"12", "C"}));

    LogLines log;
    // C is taken, so the rename is refused with one log line and both paragraphs keep their ids.
    chapter->setParagraphId(*b, "C");
    EXPECT_EQ(b->id, "12") << "the id of another paragraph would lose it from the lookup";
    EXPECT_EQ(chapter->getParagraph("C")->id, "C");
    EXPECT_EQ(log.count("setParagraphId"), 1u) << log.all();
}

TEST(StoryChapter, NewIdsFollowTheLargestLeadingNumber) {
    struct Case {
        Ids ids;
        std::string next;
    };
    // Only leading digits count: "7b" gives 7 and leads to 8, "intro" and "" give nothing and lead
    // to 1, "009" is 9 and loses to the 10 of "10x". Twenty nines do not fit in 64 bits, so the
    // increase must not go through a machine integer; the carry adds a digit.
    const Case cases[] = {
        {{}, "1"},
        {{"1", "2", "7b", "intro"}, "8"},
        {{"intro", ""}, "1"},
        {{"009", "10x"}, "11"},
        {{"99999999999999999999"}, "100000000000000000000"},
    };
    for (const Case& c : cases) {
        std::vector<story_test::Node> nodes;
        for (const auto& id : c.ids)
            nodes.push_back({id, {}});
        EXPECT_EQ(chapterOf(nodes)->getNewParagraphId(), c.next) << testing::PrintToString(c.ids);

        // Chapter ids follow the same rule, so every case runs against a Story too.
        match3::Story story;
        for (const auto& id : c.ids)
            story.add(std::make_shared<StoryChapter>(id, "", "1"));
        EXPECT_EQ(story.getNewChapterId(), c.next);
    }
}

TEST(StoryChapter, MovingAllAnimationsShiftsOnlyTheirNonZeroY) {
    auto chapter = chapterOf({{"A", {}}});
    StoryParagraph& a = *chapter->getParagraph("A");
    const Value docs[] = {
        {{"t", "a"}, {"i", "tree#1"}, {"s", {{"x", 5}, {"y", 100}}}},
        {{"t", "a"}, {"i", "tree#2"}, {"s", {{"y", 0}}}},
        {{"t", "a"}, {"i", "tree#3"}, {"s", {{"a", "idle"}}}},
        {{"t", "f"}, {"i", "tree#4"}, {"s", {{"y", 100}}}},
    };
    for (const Value& doc : docs)
        a.add(StoryStep::fromJSON(doc));
    // A shift of zero changes nothing.
    chapter->moveAllAnimations(0);
    EXPECT_EQ(a.steps[0]->toJSON()["s"]["y"], 100);
    chapter->moveAllAnimations(-40);
    // 100 - 40 = 60, with x untouched.
    EXPECT_EQ(a.steps[0]->toJSON()["s"], (Value{{"x", 5}, {"y", 60}}));
    // A y of 0 stays 0 instead of becoming -40, and the step after it, which has no y, does not
    // gain one.
    EXPECT_EQ(a.steps[1]->toJSON()["s"], (Value{{"y", 0}}));
    EXPECT_EQ(a.steps[2]->toJSON()["s"], (Value{{"a", "idle"}}));
    EXPECT_EQ(a.steps[3]->toJSON()["s"]["y"], 100) << "a focus step is no animation";
}

TEST(StoryParagraph, StepsMoveInsideTheListOnly) {
    StoryParagraph paragraph;
    auto first = std::make_shared<match3::StoryStepDialogue>();
    auto second = std::make_shared<match3::StoryStepBlack>();
    auto third = std::make_shared<match3::StoryStepTrackFocus>();
    paragraph.add(first);
    // An index past the end appends: the list holds one step, so 7 puts this one at index 1.
    paragraph.add(second, 7);
    EXPECT_EQ(paragraph.steps, (std::vector<std::shared_ptr<StoryStep>>{first, second}));
    // move() returns the index the step ends up at. The first step cannot go further up, so it
    // stays at 0.
    EXPECT_EQ(paragraph.move(*first, -1), 0);
    EXPECT_EQ(paragraph.steps.front(), first);
    EXPECT_EQ(paragraph.move(*first, 1), 1);
    EXPECT_EQ(paragraph.steps.front(), second);
    EXPECT_EQ(paragraph.move(*first, 1), 1) << "the last step stays last";
    // third has not been added yet; -1 says that the step is not in the list.
    EXPECT_EQ(paragraph.move(*third, 1), -1);

    paragraph.add(third, 0);
    EXPECT_EQ(paragraph.steps.front(), third);
    EXPECT_EQ(third->paragraph, &paragraph);
    EXPECT_EQ(paragraph.getLastDialogueStep(), first) << "a black step is no dialogue";

    paragraph.remove(*first);
    EXPECT_EQ(first->paragraph, nullptr);
    EXPECT_EQ(paragraph.steps.size(), 2u);
    // Only the focus and the black step remain, so no dialogue is found.
    EXPECT_EQ(paragraph.getLastDialogueStep(), nullptr);
}

TEST(StoryChapter, AHandWrittenCycleIsCutAndEveryWalkEnds) {
    // Made before the chapter, because the cycles are already reported while chapterOf() builds
    // it.
    LogLines log;
    auto chapter = chapterOf({{"A", {"B"}}, {"B", {"C"}}, {"C", {"A", "C"}}});
    EXPECT_EQ(log.count("path: cycle C -> A"), 1u) << log.all();
    EXPECT_EQ(log.count("path: cycle C -> C"), 1u) << log.all();
    // With C's two links cut, the plain chain from A to C remains. Without the cut no longest
    // route would exist.
    EXPECT_EQ(distancesOf(*chapter), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(idsOf(chapter->heads), (Ids{"A"}));
    EXPECT_EQ(idsOf(chapter->tails), (Ids{"C"}));
    const auto& a = *chapter->getParagraph("A");
    const auto& c = *chapter->getParagraph("C");
    EXPECT_EQ(c.nextIds, (Ids{"A", "C"})) << "what was stored stays";
    EXPECT_EQ(c.toJSON()["next"], Value::array());
    EXPECT_FALSE(chapter->isDescendant(c, a));
    // The nearest ancestor comes first.
    EXPECT_EQ(idsOf(chapter->getAncestors(c)), (Ids{"B", "A"}));
    EXPECT_TRUE(chapter->getAncestors(a).empty());
}

TEST(StoryChapter, ALongChainListedBackwardsIsWalkedOnce) {
    // Each paragraph links to the one listed before it: a cycle check per link from scratch would
    // walk the whole chain behind it every time.
    constexpr int length = 20000;
    std::vector<story_test::Node> nodes;
    for (int i = length; i >= 1; --i)
        nodes.push_back({std::to_string(i), i < length ? Ids{std::to_string(i + 1)} : Ids{}});
    LogLines log;
    auto chapter = chapterOf(nodes);
    EXPECT_EQ(log.all(), "");
    ASSERT_EQ(chapter->paragraphs.size(), static_cast<std::size_t>(length));
    EXPECT_EQ(idsOf(chapter->heads), (Ids{"1"}));
    EXPECT_EQ(idsOf(chapter->tails), (Ids{std::to_string(length)}));
    EXPECT_EQ(chapter->paragraphs.back()->distance, static_cast<unsigned>(length - 1));
    // Distance outranks the id: as text, "10" would come before "2".
    EXPECT_EQ(chapter->paragraphs[1]->id, "2");

    // A link back from its end to its start is cut where the walk closes the cycle.
    chapter->getParagraph(std::to_string(length))->nextIds.push_back("1");
    // The id was pushed straight into nextIds, past the check in connect(), so path() is what has
    // to find the cycle.
    chapter->path();
    EXPECT_EQ(log.count("path: cycle"), 1u) << log.all();
    EXPECT_EQ(chapter->paragraphs.back()->distance, static_cast<unsigned>(length - 1));
}

TEST(StoryChapter, ALinkToNoParagraphIsWarnedOfWithTheDocumentAndTheId) {
    struct Case {
        const char* document;
        const char* name;
        std::vector<std::string> warned;
    };
    // Each case holds a document, the name passed to read() and the warnings expected from it. In
    // the case with "1\n" the parser turns the escape into a real line break and the warning
    // writes it as an escape again, which keeps the message on one line.
    const Case cases[] = {
        {R"({"paragraphs": [{"id": "1", "next": ["2", "9"]}, {"id": "2"}]})",
         "story/chapter/7",
         {R"(read: story/chapter/7: paragraph "1" links to "9", which names no paragraph; the link is ignored)"}},
        // Each unknown id once, with the first paragraph that names it; a link forward is no fault.
        {R"({"paragraphs": [{"id": "1", "next": ["3", "x y"]}, {"id": "2", "next": ["x y", "3"]}, {"id": "3"}]})",
         "story/chapter/7",
         {R"(read: story/chapter/7: paragraph "1" links to "x y", which names no paragraph; the link is ignored)"}},
        // A second paragraph of an id is left out with its links; the id still names the first.
        {R"({"paragraphs": [{"id": "1", "next": ["2"]}, {"id": "2"}, {"id": "2", "next": ["8"]}]})",
         "story/chapter/7",
         {}},
        // Without a name the chapter's id names the document.
        {R"({"paragraphs": [{"id": "1", "next": ["1\n"]}]})",
         "",
         {R"(read: chapter "4": paragraph "1" links to "1\n", which names no paragraph; the link is ignored)"}},
        {R"({"paragraphs": []})", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // A fresh log for each case, so that warnings do not carry over to the next one.
        LogLines log;
        StoryChapter chapter("4", "Four", "1");
        chapter.read(Value::parse(c.document), c.name);
        std::vector<std::string> warned;
        for (const std::string& line : log.lines)
            if (line.find("names no paragraph") != std::string::npos)
                warned.push_back(line.substr(line.find("read: ")));
        // Only lines about unknown ids were gathered, cut to start at "read: ", so the log line
        // for a repeated paragraph does not disturb its case.
        EXPECT_EQ(warned, c.warned);
        chapter.path();
        for (const auto& p : chapter.paragraphs)
            for (const auto& n : p->next)
                EXPECT_EQ(chapter.getParagraph(n->id), n) << "only links to the chapter's paragraphs stay";
    }
}

TEST(StoryChapter, AncestorsAreListedOncePerRoute) {
    auto chapter = chapterOf({{"A", {"B", "C"}}, {"B", {"D"}}, {"C", {"D"}}, {"D", {}}});
    // Two routes lead from D back to A, through B and through C, so A appears twice. A caller that
    // counts ancestors has to drop the repeats.
    EXPECT_EQ(idsOf(chapter->getAncestors(*chapter->getParagraph("D"))), (Ids{"B", "C", "A", "A"}));
}

TEST(StoryChapter, ReadingTakesWhatTheDocumentHoldsAndWarnsOfWrongTypes) {
    // Nearly every field is wrong in some way. The id and the zone are ignored in favour of the
    // constructor's, and a null name is read as empty.
    const Value document = Value::parse(R"({
        "id": "ignored", "zone": "ignored", "published": -1,
        "paragraphs": [
            {"id": "1", "name": "intro", "steps": [{"k": "hello", "l": "0_1", "r": "", "tk": "0_1"}], "next": ["2", 3]},
            {"id": "2", "name": null, "tasks": "3", "steps": {}, "next": "1"},
            {"id": "2", "name": "again"},
            "paragraph"
        ]})");
    LogLines log;
    StoryChapter chapter("1", "One", "1");
    chapter.read(document);
    chapter.path();
    // -1 is no valid depth and falls back to 0.
    EXPECT_EQ(chapter.published, 0u);
    ASSERT_EQ(idsOf(chapter.paragraphs), (Ids{"1", "2"}));
    const auto& intro = *chapter.getParagraph("1");
    EXPECT_EQ(intro.name, "intro");
    // The number 3 inside the list is dropped with a warning, while the text beside it is kept.
    EXPECT_EQ(intro.nextIds, (Ids{"2"}));
    ASSERT_EQ(intro.steps.size(), 1u);
    EXPECT_EQ(intro.steps[0]->paragraph, &intro);
    const auto& second = *chapter.getParagraph("2");
    EXPECT_EQ(second.name, "");
    EXPECT_EQ(second.tasks, 0u);
    EXPECT_TRUE(second.steps.empty());
    EXPECT_TRUE(second.nextIds.empty());
    // "next" is warned of twice: for the number in the first paragraph's list and for the plain
    // string in the second. The other keys have one fault each.
    for (const char* key : {"\"published\"", "\"next\"", "\"tasks\"", "\"steps\"", "\"paragraphs\""})
        EXPECT_EQ(log.count(key), key == std::string("\"next\"") ? 2u : 1u) << key << "\n" << log.all();
    EXPECT_EQ(log.count("paragraph 2 already exists"), 1u) << log.all();

    const Value written = chapter.toJSON();
    // The order of the keys is fixed by the writer, not by the document: "tk" now comes before
    // "l". An empty name is written as null.
    EXPECT_EQ(written.dump(),
              R"({"id":"1","zone":"1","published":0,"paragraphs":[)"
              R"({"id":"1","name":"intro","tasks":0,"next":["2"],"steps":[{"k":"hello","tk":"0_1","l":"0_1","r":""}]},)"
              R"({"id":"2","name":null,"tasks":0,"next":[],"steps":[]}]})");
    StoryChapter again("1", "One", "1");
    again.read(written);
    again.path();
    // Reading back what was written gives the same document, so a second save changes nothing.
    EXPECT_EQ(again.toJSON(), written);

    StoryChapter none("1", "One", "1");
    // An array instead of an object yields one warning and no paragraphs.
    none.read(Value::array());
    EXPECT_TRUE(none.paragraphs.empty());
    EXPECT_EQ(log.count("\"chapter\""), 1u) << log.all();
}

TEST(StoryChapter, ANumericParagraphIdIsTakenAsItsText) {
    LogLines log;
    StoryChapter chapter("1", "One", "1");
    chapter.read(Value::parse(R"({"paragraphs": [{"id": 12, "next": ["9"]}, {"id": 9.0}, {"id": 2.5}]})"));
    chapter.path();
    // 9.0 becomes "9" without its fraction, while 2.5 keeps it. 12 links to 9, so 9 comes after
    // the two heads, which sort as text.
    EXPECT_EQ(idsOf(chapter.paragraphs), (Ids{"12", "2.5", "9"}));
    // The textual link "9" finds the paragraph whose id was written as a number.
    EXPECT_EQ(chapter.getParagraph("9")->prev.size(), 1u);
    EXPECT_EQ(log.all(), "");
}

TEST(Story, ChaptersFollowEachOtherAndMoveZones) {
    match3::Story story;
    auto one = std::make_shared<StoryChapter>("1", "One", "z1");
    auto two = std::make_shared<StoryChapter>("2", "Two", "z2");
    story.add(one);
    story.add(two);
    EXPECT_EQ(one->story, &story);
    EXPECT_EQ(story.getChapter("2"), two);
    EXPECT_EQ(story.getChapter("3"), nullptr);
    // The next chapter is the one added after it; the last chapter and an unknown id both give
    // null.
    EXPECT_EQ(story.getNextChapter("1"), two);
    EXPECT_EQ(story.getNextChapter("2"), nullptr);
    EXPECT_EQ(story.getNextChapter("3"), nullptr);
    // No chapter lies in z9, so only the move from z2 to z9 shows here, and z1 is left alone.
    story.swapZoneIds("z2", "z9");
    EXPECT_EQ(two->zone, "z9");
    EXPECT_EQ(one->zone, "z1");
    story.remove(*one);
    // Removal also clears the chapter's pointer back to its story, which would otherwise still
    // name a story it no longer belongs to.
    EXPECT_EQ(one->story, nullptr);
    EXPECT_EQ(story.chapters.size(), 1u);
}

} // namespace
