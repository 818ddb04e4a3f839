// The story, chapter and paragraph sheets driven as a panel drives them, on a story in memory.
#include "match3/controller/editor/CEditorStory.h"

#include "match3/controller/editor/CMainEditorModifier.h"

#include "editor/support/StorySheetFixture.h"
#include "editorstory/ChapterEditor.h"
#include "editorstory/ParagraphEditor.h"
#include "editorstory/PropDialogueText.h"
#include "editorstory/PropStep.h"
#include "editorstory/StoryEditor.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTasks.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepBlack.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepSound.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/story/steps/StoryStepTrackFocus.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "match3/model/story/tasks/TaskList.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"
#include "orvane/minigames/MiniGameMember.h"
#include "utils/model/props/Properties.h"

#include <gtest/gtest.h>

namespace {

using editor_testing::StorySheetFixture;
using match3::StoryChapter;
using match3::StoryParagraph;
using match3::StoryStep;
using orvane::Value;
using Strings = std::vector<std::string>;

// It changes no behaviour of the base; it gives make a concrete class to build, with the
// constructors taken over from the base.
class PlainModifier : public match3::CMainEditorModifier {
protected:
    friend class match3::CMainEditorModifier;
    using CMainEditorModifier::CMainEditorModifier;
};

// The cases open a sheet on a story held in memory, click or type into its props, then check the
// model, the signals and the logs of the scripted ui, views and player. Chapters come from compact
// graph documents, and their links are read back as "from>to" strings. Choosing a paragraph is
// deferred, so flush has to follow edit before its effects are checked.
class StorySheets : public StorySheetFixture {
protected:
    // The paragraphs' links, "from>to" in chapter order.
    static Strings links(const StoryChapter& chapter) {
        Strings out;
        // The outer loop keeps the chapter's own order, so an expected list checks the order of
        // the paragraphs as well as their links.
        for (const auto& p : chapter.paragraphs)
            for (const auto& next : p->nextIds)
                out.push_back(p->id + ">" + next);
        return out;
    }
    // A chapter document of paragraphs {id, tasks, next}.
    static Value graph(const Value& paragraphs, unsigned published = 0) {
        Value list = Value::array();
        for (const auto& p : paragraphs)
            list.push_back(Value{{"id", p[0]}, {"tasks", p[1]}, {"next", p[2]}});
        return Value{{"published", published}, {"paragraphs", list}};
    }
    match3::Player& me() {
        // This call comes before app->player is dereferenced; its result is not used here.
        app->member->me();
        return *app->player;
    }
    // The seconds of a paragraph of wait steps, which tell its steps apart.
    static std::vector<double> seconds(const StoryParagraph& paragraph) {
        std::vector<double> out;
        for (const auto& step : paragraph.steps)
            out.push_back(dynamic_cast<const match3::StoryStepWait&>(*step).seconds);
        return out;
    }
};

TEST_F(StorySheets, AddChapterAppendsAFreshChapterInTheFirstZoneAndItsSheet) {
    // Moving the existing chapters to zone 2 makes sure that the new chapter's zone 1 cannot have
    // been copied from a neighbour.
    for (const auto& chapter : story().story->chapters)
        chapter->zone = "2";
    auto storyEditor = editor->createEditorStory(story().story);
    EXPECT_EQ(storyEditor->properties->name, "Chapters");
    EXPECT_EQ(storyEditor->properties->color, 0xFFFFFFu);
    ASSERT_EQ(storyEditor->chapters.size(), 2u);
    EXPECT_EQ(data(*storyEditor->chapters[0], "id"), "intro");
    Strings shown;
    storyEditor->signalChapterAdded.add([&](const std::shared_ptr<utils::Properties>& sheet) {
        // The id is read during the signal, so the sheet must already be filled when it is
        // announced.
        shown.push_back(data(*sheet, "id").get<std::string>());
    });

    click(*storyEditor->properties, "Add Chapter");
    // The chapters so far are intro and 1, so the next free number, 2, becomes the id and also the
    // name.
    const auto added = story().story->getChapter("2");
    ASSERT_TRUE(added);
    EXPECT_EQ(story().story->chapters.back(), added);
    EXPECT_EQ(added->name, "2");
    EXPECT_EQ(added->zone, "1");
    // The new chapter is a bare entry in the story; its content does not count as loaded.
    EXPECT_FALSE(added->isLoaded);
    ASSERT_EQ(storyEditor->chapters.size(), 3u);
    EXPECT_EQ(shown, Strings{"2"});
    auto& sheet = *storyEditor->chapters.back();
    EXPECT_EQ(sheet.name, "");
    EXPECT_EQ(data(sheet, "name"), "2");
    EXPECT_EQ(data(sheet, "Total levels"), 0);
}

TEST_F(StorySheets, AChapterSheetWritesNameAndZoneButNeverTheId) {
    auto storyEditor = editor->createEditorStory(story().story);
    auto& sheet = *storyEditor->chapters[1];
    EXPECT_EQ(prop(sheet, "zone").selectableValues(), Value::array({"1", "2"}));
    input(sheet, "name", "Market");
    input(sheet, "zone", "2");
    // The input goes through the sheet like the two before it, but the id is how the story finds
    // the chapter, so it must not reach the model.
    input(sheet, "id", "renamed");
    const auto chapter = story().story->getChapter("1");
    ASSERT_TRUE(chapter) << "the id is shown only";
    EXPECT_EQ(chapter->name, "Market");
    EXPECT_EQ(chapter->zone, "2");
    EXPECT_FALSE(story().story->getChapter("renamed"));
}

TEST_F(StorySheets, EditLoadsTheChapterUnderTheLoadingModalThenOpensItOnItsZone) {
    auto start = settle(app->cdatastore->loadStart());
    ASSERT_TRUE(start->value);
    const auto chapter = story().story->getChapter("1");
    ASSERT_TRUE(chapter);
    // A precondition: with a chapter already loaded, the click would not show that Edit loads it.
    ASSERT_FALSE(chapter->isLoaded);
    auto storyEditor = editor->createEditorStory(story().story);
    std::shared_ptr<utils::Properties> sheet;
    // The sheet is looked up by its id, so the case does not depend on the order of the chapters.
    for (const auto& each : storyEditor->chapters)
        if (data(*each, "id") == "1")
            sheet = each;
    ASSERT_TRUE(sheet);
    // Loading the start data may have used the ui too, so the log starts empty for the click.
    ui->calls.clear();

    click(*sheet, "Edit");
    EXPECT_TRUE(chapter->isLoaded);
    EXPECT_EQ(views->calls, Strings{"chapter 1"});
    ASSERT_FALSE(uiCalls("showLoadingModal").empty());
    // Exactly one hide is expected, while the modal may be shown more than once on the way.
    EXPECT_EQ(uiCalls("hideLoadingModal").size(), 1u);
    ASSERT_TRUE(track().currentZone);
    EXPECT_EQ(track().currentZone->id, chapter->zone);
}

TEST_F(StorySheets, AddParagraphHangsTheNewOneFromTheLastOfTheChapterOrder) {
    auto chapter = addChapter("c", graph(Value::array()));
    auto chapterEditor = editor->createEditorChapter(chapter);
    EXPECT_EQ(chapterEditor->properties->name, "Chapter: c");
    EXPECT_EQ(chapterEditor->properties->color, 0xB2CFFFu);
    int redraws = 0;
    chapterEditor->signalParagraphsChanged.add([&] { ++redraws; });

    // In an empty chapter there is no last paragraph to hang from, so the first one gets no link.
    click(*chapterEditor->properties, "Add paragraph");
    ASSERT_TRUE(chapter->getParagraph("1"));
    EXPECT_EQ(chapter->getParagraph("1")->name, "1");
    EXPECT_EQ(chapter->getParagraph("1")->tasks, 0u);
    EXPECT_TRUE(links(*chapter).empty());
    click(*chapterEditor->properties, "Add paragraph");
    click(*chapterEditor->properties, "Add paragraph");
    EXPECT_EQ(links(*chapter), (Strings{"1>2", "2>3"}));
    EXPECT_EQ(redraws, 3);

    // Two tails at one distance: the greater id takes the link, whichever paragraph is chosen.
    auto forked = addChapter("f", graph(Value::parse(R"([["1", 0, ["2", "3"]], ["2", 0, []], ["3", 0, []]])")));
    auto forkEditor = editor->createEditorChapter(forked);
    forkEditor->edit(forked->getParagraph("2"));
    flush();
    click(*forkEditor->properties, "Add paragraph");
    EXPECT_EQ(links(*forked), (Strings{"1>2", "1>3", "3>4"}));
    // The distances are worked out again after the addition: 1 is at 0, 3 at 1 and 4 at 2.
    EXPECT_EQ(forked->getParagraph("4")->distance, 2u);
}

TEST_F(StorySheets, SetMaxAndSetAllAskTheirQuestionsAndNeedAChosenParagraph) {
    // The chain 1, 2, 3 has the distances 0, 1 and 2, and the published limit starts at 2.
    auto chapter = addChapter("c", graph(Value::parse(R"([["1", 1, ["2"]], ["2", 1, ["3"]], ["3", 1, []]])"), 2));
    auto chapterEditor = editor->createEditorChapter(chapter);
    auto& sheet = *chapterEditor->properties;
    EXPECT_EQ(data(sheet, "Published distance"), 2);

    // Nothing chosen yet: neither button asks anything.
    ui->calls.clear();
    click(sheet, "Set Max Paragraph");
    click(sheet, "Set All Paragraphs");
    EXPECT_TRUE(uiCalls("confirm").empty());
    EXPECT_EQ(chapter->published, 2u);

    chapterEditor->edit(chapter->getParagraph("1"));
    flush();
    // Set Max stores the distance of the chosen paragraph. For the head that is 0, the same value
    // that stands for no limit.
    click(sheet, "Set Max Paragraph");
    EXPECT_EQ(uiCalls("confirm"), Strings{"confirm: Restrict to paragraphs dist <= 0 in this chapter?|"});
    EXPECT_EQ(chapter->published, 0u) << "a head publishes everything";
    EXPECT_EQ(data(sheet, "Published distance"), 0);

    chapterEditor->edit(chapter->getParagraph("2"));
    flush();
    click(sheet, "Set Max Paragraph");
    EXPECT_EQ(chapter->published, 1u);
    // One scripted refusal, used up by the next question; the click after it is accepted again.
    ui->answers = {false};
    click(sheet, "Set All Paragraphs");
    EXPECT_EQ(uiCalls("confirm").back(), "confirm: Publish all paragraphs in this chapter?|");
    EXPECT_EQ(chapter->published, 1u) << "declined";
    click(sheet, "Set All Paragraphs");
    EXPECT_EQ(chapter->published, 0u);
    EXPECT_EQ(data(sheet, "Published distance"), 0);
}

TEST_F(StorySheets, ConnectToRefusesLinksThatCloseACircleAndRedrawsAllTheSame) {
    auto chapter =
        addChapter("c", graph(Value::parse(R"([["1", 0, ["2"]], ["2", 0, ["3"]], ["3", 0, []], ["4", 0, []]])")));
    auto chapterEditor = editor->createEditorChapter(chapter);
    int redraws = 0;
    int changes = 0;
    chapterEditor->signalParagraphsChanged.add([&] { ++redraws; });
    chapter->signalChanged.add([&] { ++changes; });
    auto sheet = editor->createParagraphProperties(chapter, chapter->getParagraph("1"), chapterEditor);
    // The choices follow chapter order, by distance and then by id: 1 and 4 at distance 0, then 2,
    // then 3. The leading null is the empty entry.
    EXPECT_EQ(prop(*sheet, "Connect to").selectableValues(), Value::parse(R"([null, "1", "4", "2", "3"])"));

    // The chosen paragraph becomes the predecessor of the sheet's own. Choosing 1 would link it to
    // itself, and choosing 3 would close 1>2>3>1, so neither link is made.
    for (const char* id : {"1", "3"}) {
        input(*sheet, "Connect to", id);
        EXPECT_EQ(data(*sheet, "Connect to"), id) << "the choice stays shown";
    }
    EXPECT_EQ(links(*chapter), (Strings{"1>2", "2>3"}));
    // Redraw and change signals are sent for the two refused choices as well, so listeners must
    // not take a signal as proof that a link was added.
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(changes, 2);

    input(*sheet, "Connect to", nullptr);
    EXPECT_EQ(changes, 2) << "the empty entry does nothing";
    input(*sheet, "Connect to", "4");
    // Paragraph 1 now hangs from 4, so 4 is the one head left and comes first in the chapter
    // order.
    EXPECT_EQ(links(*chapter), (Strings{"4>1", "1>2", "2>3"}));
}

TEST_F(StorySheets, DeleteKeepsTheSheetShownAndForgetsTheChosenParagraph) {
    auto chapter = addChapter("c", graph(Value::parse(R"([["1", 0, ["2"]], ["2", 0, []]])")));
    auto chapterEditor = editor->createEditorChapter(chapter);
    // Every sheet announced as selected is kept, which lets the end of the case show that deleting
    // announces no further one.
    std::vector<std::shared_ptr<utils::Properties>> chosen;
    chapterEditor->signalParagraphSelected.add([&](const auto& sheet) { chosen.push_back(sheet); });
    const auto two = chapter->getParagraph("2");
    chapterEditor->edit(two);
    flush();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(editor->selectedParagraph, two);
    // The modifier reaches the selection through the app's ceditorStory, so the editor has to be
    // stored there first.
    app->ceditorStory = editor;
    const auto modifier = match3::CMainEditorModifier::make<PlainModifier>(*app);
    EXPECT_EQ(modifier->selectedParagraph(), two) << "what the main screen's play replays";

    ui->answers = {false};
    // A declined question must leave the paragraph in place; the second click uses the default
    // answer and deletes it.
    click(*chosen.front(), "Delete");
    EXPECT_EQ(uiCalls("confirm").back(), "confirm: Delete paragraph?|");
    EXPECT_TRUE(chapter->getParagraph("2")) << "declined";
    click(*chosen.front(), "Delete");
    EXPECT_FALSE(chapter->getParagraph("2"));
    // Deleting does not clean up the predecessors, so nextIds may name a paragraph that no longer
    // exists, and code that walks the links has to cope with that.
    EXPECT_EQ(chapter->getParagraph("1")->nextIds, Strings{"2"}) << "the link stays, ignored";
    EXPECT_EQ(chosen.size(), 1u) << "no other sheet is shown";
    EXPECT_EQ(editor->selectedParagraph, nullptr);
    EXPECT_EQ(modifier->selectedParagraph(), nullptr);
    // The test still holds the paragraph, so it outlives the deletion, but its pointer back to the
    // chapter is cleared.
    EXPECT_EQ(two->chapter, nullptr);
    // This case put both into the app and takes them out again before the fixture is torn down.
    app->ceditorStory.reset();
    app->editorModifier.reset();
}

TEST_F(StorySheets, TasksAreKeptWithinZeroToTen) {
    auto chapter = addChapter("c", graph(Value::parse(R"([["1", 3, []]])")));
    const auto paragraph = chapter->getParagraph("1");
    // A paragraph can be edited from two sheets, the one for the chosen paragraph and the one in
    // the paragraph editor. Both have to apply the same limits.
    auto chosenSheet = editor->createParagraphProperties(chapter, paragraph);
    auto editorSheet = editor->createEditorParagraph(paragraph)->properties;
    struct Case {
        Value typed;
        unsigned stored;
    };
    for (const auto& sheet : {chosenSheet, editorSheet})
        for (const Case& c : {Case{-1, 0}, Case{12, 10}, Case{7, 7}, Case{"x", 0}}) {
            input(*sheet, "tasks", c.typed);
            EXPECT_EQ(paragraph->tasks, c.stored) << c.typed;
            // The corrected value also goes back into the sheet, so what is shown matches what is
            // stored.
            EXPECT_EQ(data(*sheet, "tasks"), c.stored) << c.typed;
        }
    // isValid judges a value without storing it; the upper bound of 10 is itself allowed.
    EXPECT_FALSE(prop(*chosenSheet, "tasks").isValid(11));
    EXPECT_TRUE(prop(*chosenSheet, "tasks").isValid(10));
    input(*chosenSheet, "name", "At the fountain");
    EXPECT_EQ(paragraph->name, "At the fountain");
    for (const auto& sheet : {chosenSheet, editorSheet})
        input(*sheet, "id", "9");
    EXPECT_EQ(paragraph->id, "1") << "the id is shown only";
    EXPECT_EQ(chapter->getParagraph("1"), paragraph);
}

TEST_F(StorySheets, SetProgressToPutsThePlayerJustBeforeTheParagraph) {
    // Heads 1 and 5; 2, 3 and 6 at distance 1; 4 and 7 at distance 2.
    auto chapter = addChapter("c", graph(Value::parse(R"([["1", 2, ["2", "3"]], ["2", 3, ["4"]], ["3", 1, ["4"]],
        ["4", 2, []], ["5", 1, ["6"]], ["6", 0, ["7"]], ["7", 1, []]])")));
    dynamic_cast<match3::CTasks&>(*app->ctasks).initTasks();
    // The list is bound by reference once, so the later checks rely on setProgressTo refilling
    // this same object and not putting another in its place.
    const auto& tasks = *dynamic_cast<match3::CTasks&>(*app->ctasks).taskList;
    const auto ids = [](const std::vector<std::shared_ptr<StoryParagraph>>& list) {
        Strings out;
        for (const auto& p : list)
            out.push_back(p->id);
        return out;
    };

    // Progress goes by distance and not by branch. Paragraph 4 is at distance 2, so 7, at the same
    // distance on the other branch, becomes current too.
    editor->setProgressTo(*chapter->getParagraph("4"));
    EXPECT_EQ(me().chapter, chapter);
    EXPECT_EQ(ids(me().paragraphs), (Strings{"4", "7"}));
    for (const char* id : {"1", "2", "3", "5", "6"}) {
        const auto p = chapter->getParagraph(id);
        EXPECT_TRUE(p->seen) << id;
        // Paragraphs at a smaller distance are finished with all their tasks, so paragraph 2 ends
        // with 3 of 3 done.
        EXPECT_EQ(p->done, p->tasks) << id;
    }
    for (const char* id : {"4", "7"}) {
        EXPECT_FALSE(chapter->getParagraph(id)->seen) << id;
        EXPECT_EQ(chapter->getParagraph(id)->done, 0u) << id;
        EXPECT_TRUE(tasks.hasTask(id)) << id;
    }
    EXPECT_EQ(me().chapterId, "c");
    EXPECT_EQ(me().paragraphTasks, Value::parse(R"({"4": 0, "7": 0})"));

    // Going back has to undo as well: the paragraphs marked seen and done above are reset, and
    // both heads become current.
    editor->setProgressTo(*chapter->getParagraph("1"));
    EXPECT_EQ(ids(me().paragraphs), (Strings{"1", "5"}));
    for (const auto& p : chapter->paragraphs) {
        EXPECT_FALSE(p->seen) << p->id;
        EXPECT_EQ(p->done, 0u) << p->id;
    }
    EXPECT_FALSE(tasks.hasTask("4")) << "the list is rebuilt";
    EXPECT_TRUE(tasks.hasTask("1"));
    EXPECT_TRUE(tasks.hasTask("5"));
    EXPECT_EQ(me().paragraphTasks, Value::parse(R"({"1": 0, "5": 0})"));
    // Run deferred work first, so that a replay or a save started late would show up in the logs.
    flush();
    EXPECT_TRUE(player->calls.empty()) << "no replay";
    EXPECT_TRUE(requestsTo("/save").empty()) << "no save";
}

TEST_F(StorySheets, ChoosingAParagraphReplaysToItsEndThenSetsTheProgressToIt) {
    auto chapter = addChapter("c", Value::parse(R"({"paragraphs": [
        {"id": "1", "next": ["2"], "steps": [{"k": "a"}, {"t": "w"}]}, {"id": "2", "tasks": 1}]})"));
    auto chapterEditor = editor->createEditorChapter(chapter);
    chapterEditor->edit(chapter->getParagraph("1"));
    // The second choice comes before the first has been carried out; both replays still run, in
    // the order of the calls.
    chapterEditor->edit(chapter->getParagraph("2"));
    flush();
    // Paragraph 1 has two steps and is replayed to index 1, its last. Paragraph 2 has none, so its
    // entry carries no step index.
    EXPECT_EQ(player->calls, (Strings{"skipTo 1@1", "skipTo 2"}));
    Strings current;
    for (const auto& p : me().paragraphs)
        current.push_back(p->id);
    // The progress belongs to the paragraph chosen last: 2 is current, and 1, which lies before
    // it, counts as seen.
    EXPECT_EQ(current, Strings{"2"});
    EXPECT_TRUE(chapter->getParagraph("1")->seen);
}

TEST_F(StorySheets, ANewDialogueCopiesTheLastOneWithoutItsText) {
    auto paragraph = paragraphWith(Value{{"t", "w"}});
    auto last = std::make_shared<match3::StoryStepDialogue>();
    last->left = {"hero_normal", "grandma_happy"};
    last->right = {"chef_normal"};
    last->talking = "grandma_happy";
    last->sequence = "with";
    last->key = "dialogues.market.1";
    // Inserted at index 0, before the wait step, so the dialogue to copy from is not the last step
    // of the paragraph.
    paragraph->add(last, 0);
    auto paragraphEditor = editor->createEditorParagraph(paragraph);
    std::vector<std::shared_ptr<utils::Properties>> added;
    paragraphEditor->signalStepAdded.add([&](const auto& sheet) { added.push_back(sheet); });

    // The copy is appended at the end, after the wait, and not behind the dialogue it was taken
    // from.
    click(*paragraphEditor->properties, "dialogue");
    ASSERT_EQ(paragraph->steps.size(), 3u);
    const auto& made = dynamic_cast<const match3::StoryStepDialogue&>(*paragraph->steps.back());
    EXPECT_EQ(made.left, (Strings{"hero_normal", "grandma_happy"}));
    EXPECT_EQ(made.right, Strings{"chef_normal"});
    EXPECT_EQ(made.character(), "grandma");
    EXPECT_EQ(made.sequence, "with");
    EXPECT_EQ(made.key, "");
    // Emptying the text of the copy must not reach back into the original.
    EXPECT_EQ(last->key, "dialogues.market.1");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(paragraphEditor->steps.back(), added.front());
    EXPECT_EQ(editorstory::PropStep::of(*added.front()), paragraph->steps.back());
}

TEST_F(StorySheets, OtherNewStepsTakeTheirKindsDefaultsAndGoBeforeTheSelectedStep) {
    // The existing wait has values unlike any default, 4 seconds and "with", so a new step copied
    // from it would be noticed.
    auto paragraph = paragraphWith(Value{{"t", "w"}, {"seconds", 4}, {"sq", "with"}});
    auto paragraphEditor = editor->createEditorParagraph(paragraph);
    auto& sheet = *paragraphEditor->properties;
    click(sheet, "animation");
    for (const char* kind : {"focus", "wait", "sound", "black"}) {
        // Typing a kind into "more" adds that step at once, and the field then empties itself so
        // the same kind can be picked again.
        input(sheet, "more", kind);
        EXPECT_EQ(data(sheet, "more"), nullptr) << "back to empty";
    }
    // The same path taken without a prop, by the kind's short type.
    editor->addStepToParagraphEditor(*paragraphEditor, "d");
    ASSERT_EQ(paragraph->steps.size(), 7u);
    const auto& steps = paragraph->steps;
    const auto& animation = dynamic_cast<const match3::StoryStepTrackAnimation&>(*steps[1]);
    EXPECT_EQ(animation.state, Value::object());
    EXPECT_TRUE(animation.id.empty());
    EXPECT_EQ(dynamic_cast<const match3::StoryStepTrackFocus&>(*steps[2]).zoom, 1);
    EXPECT_EQ(dynamic_cast<const match3::StoryStepWait&>(*steps[3]).seconds, 1);
    const auto& sound = dynamic_cast<const match3::StoryStepSound&>(*steps[4]);
    EXPECT_FALSE(sound.sound);
    EXPECT_EQ(sound.volume, 1);
    const auto& black = dynamic_cast<const match3::StoryStepBlack&>(*steps[5]);
    EXPECT_EQ(black.key, "");
    EXPECT_EQ(black.delayNext, 1.5);
    const auto& dialogue = dynamic_cast<const match3::StoryStepDialogue&>(*steps[6]);
    // With nobody on either side and no dialogue to copy from, the speaker falls back to the hero.
    EXPECT_EQ(dialogue.character(), "hero");
    EXPECT_TRUE(dialogue.left.empty() && dialogue.right.empty() && dialogue.key.empty());
    // Starts at 1, because step 0 is the wait from the JSON, which keeps its "with".
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i]->sequence, "after") << i;
    EXPECT_EQ(paragraphEditor->steps.size(), 7u);

    paragraphEditor->selectedStep = steps[3];
    // A copy of the pointer, needed because the insertion moves this step to index 4.
    const auto before = steps[3];
    click(sheet, "dialogue");
    ASSERT_EQ(paragraph->steps.size(), 8u);
    EXPECT_EQ(paragraph->steps[4], before);
    EXPECT_TRUE(dynamic_cast<const match3::StoryStepDialogue*>(paragraph->steps[3].get()));
    // The sheet goes to the same index as its step, so the two lists stay parallel.
    EXPECT_EQ(editorstory::PropStep::of(*paragraphEditor->steps[3]), paragraph->steps[3]);
}

TEST_F(StorySheets, CopyMoveAndDeleteKeepTheOrderOfTheSteps) {
    Value steps = Value::array();
    // The seconds 1 to 5 serve as labels, so an order of steps can be read off as a list of
    // numbers.
    for (int i = 1; i <= 5; ++i)
        steps.push_back(Value{{"t", "w"}, {"seconds", i}});
    auto chapter = addChapter("c", Value{{"paragraphs", Value::array({Value{{"id", "1"}, {"steps", steps}}})}});
    const auto paragraph = chapter->getParagraph("1");
    auto paragraphEditor = editor->createEditorParagraph(paragraph);
    // A copy of the list, so the indices used below keep meaning the steps as they were at the
    // start.
    const auto original = paragraph->steps;
    int raw = 0;
    paragraphEditor->signalStepAddedRaw.add([&](const auto&) { ++raw; });

    // Steps 1 and 2 are cloned, in their order, in front of step 4: 1, 2, 3, then 1, 2, then 4, 5.
    paragraphEditor->copyFrom({original[0], original[1]}, original[3]);
    EXPECT_EQ(seconds(*paragraph), (std::vector<double>{1, 2, 3, 1, 2, 4, 5}));
    EXPECT_EQ(paragraph->steps[5], original[3]);
    EXPECT_NE(paragraph->steps[3], original[0]) << "clones";
    EXPECT_EQ(paragraph->steps[3]->paragraph, paragraph.get());
    EXPECT_EQ(raw, 2);
    // Without a target the clone goes to the end.
    paragraphEditor->copyFrom({original[4]});
    EXPECT_EQ(seconds(*paragraph).back(), 5);
    EXPECT_EQ(paragraph->steps.size(), 8u);

    auto fresh = addChapter("m", Value{{"paragraphs", Value::array({Value{{"id", "1"}, {"steps", steps}}})}});
    const auto moving = fresh->getParagraph("1");
    auto movingEditor = editor->createEditorParagraph(moving);
    std::vector<std::pair<double, int>> moved;
    movingEditor->signalStepMoved.add([&](const auto& sheet, int index) {
        moved.emplace_back(dynamic_cast<const match3::StoryStepWait&>(*editorstory::PropStep::of(*sheet)).seconds,
                           index);
    });
    // Selected in the order 4, 3, but the move runs in paragraph order: 3 goes from index 2 to 1,
    // then 4 from 3 to 2. Otherwise 4 would jump over 3.
    movingEditor->selectedSteps = {moving->steps[3], moving->steps[2]};
    movingEditor->move(-1);
    EXPECT_EQ(seconds(*moving), (std::vector<double>{1, 3, 4, 2, 5}));
    EXPECT_EQ(moved, (std::vector<std::pair<double, int>>{{3, 1}, {4, 2}}));

    // A block at the top reorders inside itself, as it was asked for.
    moved.clear();
    movingEditor->selectedSteps = {moving->steps[0], moving->steps[1]};
    movingEditor->move(-1);
    EXPECT_EQ(seconds(*moving), (std::vector<double>{3, 1, 4, 2, 5}));
    // Step 1 is already at the top and stays at index 0, but is still announced. Step 3 then moves
    // up to 0 as well and passes it.
    EXPECT_EQ(moved, (std::vector<std::pair<double, int>>{{1, 0}, {3, 0}}));
    movingEditor->selectedSteps = {moving->steps[4], moving->steps[3]};
    // Moving down runs from the bottom up: 5 cannot go further, then 2 moves from index 3 to 4 and
    // passes it.
    movingEditor->move(1);
    EXPECT_EQ(seconds(*moving), (std::vector<double>{3, 1, 4, 5, 2}));

    std::vector<std::shared_ptr<utils::Properties>> removed;
    movingEditor->signalStepRemoved.add([&](const auto& sheet) { removed.push_back(sheet); });
    movingEditor->selectedSteps = {moving->steps[0], moving->steps[2]};
    // The sheet is fetched while its step is still in the paragraph, to compare it with the one
    // announced on removal.
    const auto firstSheet = movingEditor->getPropertiesByStep(*moving->steps[0]);
    movingEditor->del();
    // From 3, 1, 4, 5, 2 the indices 0 and 2 are removed, that is the steps 3 and 4. Removing the
    // first must not shift which step the second one means.
    EXPECT_EQ(seconds(*moving), (std::vector<double>{1, 5, 2}));
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed.front(), firstSheet);
}

TEST_F(StorySheets, RewindAndPlayReplayTheParagraphFirst) {
    auto paragraph = paragraphWith(Value{{"t", "w"}});
    auto paragraphEditor = editor->createEditorParagraph(paragraph);
    EXPECT_EQ(names(*paragraphEditor->properties),
              (Strings{"id", "name", "tasks", "dialogue", "animation", "more", "Rewind", "Play"}));
    trackEditor->selected = {zone->getEntity("tree#1")};
    click(*paragraphEditor->properties, "Rewind");
    EXPECT_TRUE(trackEditor->selected.empty());
    click(*paragraphEditor->properties, "Play");
    // Rewind is a single skipTo. Play does the same skipTo before playOnly, so the paragraph
    // starts from the state it would have in the story.
    EXPECT_EQ(player->calls, (Strings{"skipTo 1", "skipTo 1", "playOnly 1"}));

    paragraph->tasks = 4;
    // The sheet is made out of date on purpose: the model says 4 and the prop 0, and update has to
    // carry the model's value over.
    prop(*paragraphEditor->properties, "tasks").setData(0);
    int shown = 0;
    // The listener joins after setData, so the count below comes from update alone.
    paragraphEditor->properties->signalSet.add([&] { ++shown; });
    paragraphEditor->update();
    EXPECT_EQ(data(*paragraphEditor->properties, "tasks"), 4);
    EXPECT_EQ(shown, 2);
}

TEST_F(StorySheets, AnEditingSessionWritesAChapterThatReadsBackTheSame) {
    loadFirstChapter();
    // A failed ASSERT in the helper does not end this test by itself, and the chapter would not be
    // there to edit.
    if (HasFatalFailure())
        return;
    const auto chapter = story().story->getChapter("1");
    const auto square = track().track->getZone(chapter->zone);
    ASSERT_TRUE(square && square->getEntity("bakery#1"));
    auto chapterEditor = editor->createEditorChapter(chapter);
    click(*chapterEditor->properties, "Add paragraph");
    const auto added = chapter->paragraphs.back();
    auto paragraphEditor = editor->createEditorParagraph(added);
    views->onScreen = paragraphEditor;
    input(*paragraphEditor->properties, "tasks", 2);

    // Two lines typed one after the other, then one movement recorded.
    click(*paragraphEditor->properties, "dialogue");
    // This refers to the sheet and not to its slot in the list, so it stays good when enter adds
    // another step.
    auto& first = *paragraphEditor->steps.back();
    // left_0 is not touched. The hero it shows by default is written with this first input, which
    // is why the step below reads "0_0,1_1".
    input(first, "left_1", "grandma_happy");
    input(first, "talking", "grandma");
    input(first, "text", "dialogues.square.new1");
    dynamic_cast<editorstory::PropDialogueText&>(prop(first, "text")).signalEnter.dispatch();
    auto& second = *paragraphEditor->steps.back();
    input(second, "text", "dialogues.square.new2");
    click(*paragraphEditor->properties, "animation");
    auto& animation = *paragraphEditor->steps.back();
    // The bakery has to be selected on the track first, because the select list offers what is
    // selected there.
    trackEditor->selected = {square->getEntity("bakery#1")};
    input(animation, "select", "id:bakery#1");
    click(animation, "move");
    // Read after the click, which fills x and y with the entity's current place, so the expected
    // position does not depend on the numbers in the track data.
    const Value start{{"x", data(animation, "x")}, {"y", data(animation, "y")}};
    ASSERT_TRUE(trackEditor->dragBy(40, -25));

    const Value written = chapter->toJSON();
    // Points into written, which is const and outlives it, so the pointer stays valid for the
    // checks below.
    const Value* paragraph = nullptr;
    for (const auto& each : written["paragraphs"])
        if (each["id"] == added->id)
            paragraph = &each;
    ASSERT_TRUE(paragraph);
    EXPECT_EQ((*paragraph)["tasks"], 2);
    const Value& steps = (*paragraph)["steps"];
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(plain(steps[0]),
              plain(Value::parse(R"({"k": "dialogues.square.new1", "tk": "1_1", "l": "0_0,1_1", "r": ""})")));
    EXPECT_EQ(steps[1]["k"], "dialogues.square.new2");
    // The second line was given only a text; its speaker comes from the line before it.
    EXPECT_EQ(steps[1]["tk"], "1_1");
    EXPECT_EQ(steps[2]["i"], "bakery#1");
    // The recorded position is the start plus the drag of +40 in x and, on the next line, -25 in
    // y.
    EXPECT_EQ(steps[2]["s"]["x"], start["x"].get<int>() + 40);
    EXPECT_EQ(steps[2]["s"]["y"], start["y"].get<int>() - 25);

    StoryChapter read(chapter->id, chapter->name, chapter->zone);
    read.read(written);
    // Reading alone is not enough for the comparison of distances below: path works them out from
    // the links.
    read.path();
    ASSERT_EQ(read.paragraphs.size(), chapter->paragraphs.size());
    for (std::size_t i = 0; i < read.paragraphs.size(); ++i) {
        EXPECT_EQ(read.paragraphs[i]->id, chapter->paragraphs[i]->id);
        EXPECT_EQ(read.paragraphs[i]->distance, chapter->paragraphs[i]->distance);
        EXPECT_EQ(read.paragraphs[i]->toJSON(), chapter->paragraphs[i]->toJSON());
    }
    // The loop compares paragraph by paragraph; this covers what belongs to the chapter itself as
    // well.
    EXPECT_EQ(read.toJSON().dump(), written.dump());
}

} // namespace
