// The step sheets: one per step kind, driven as a panel drives them, with the track editor and the
// story player scripted.
#include "match3/controller/editor/CEditorStory.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorTrack.h"

#include "editor/support/StorySheetFixture.h"
#include "editorstory/ParagraphEditor.h"
#include "editorstory/PropDialogueText.h"
#include "editorstory/PropStep.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepSound.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/story/steps/StoryStepTrackFocus.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/Properties.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using editor_testing::StorySheetFixture;
using match3::StoryStep;
using orvane::Value;
using utils::Properties;
using Strings = std::vector<std::string>;

// It adds nothing to StoryStepWait. A dynamic_cast to the wait step would accept it, so its
// refusal shows that sheets are chosen by the exact class and not by inheritance.
class LongerWait : public match3::StoryStepWait {};

// A direct subclass of StoryStep with a type for which there is no sheet.
class Pause : public StoryStep {
public:
    Pause() : StoryStep("pause") {}
};

// A case turns JSON into a paragraph with one step, opens the step's sheet, types into its props
// and reads the result from the step. Each sheetOf call replaces both members, so stepAs refers to
// the step of the latest sheet, even while an older sheet is still in use. The scripted track
// editor holds the selection and the entity being recorded, and the scripted player logs its
// replays.
class StepSheets : public StorySheetFixture {
protected:
    // The sheet of the only step of a new paragraph made from the JSON.
    std::shared_ptr<Properties> sheetOf(const Value& json) {
        paragraph = paragraphWith(json);
        step = paragraph->steps.front();
        return editor->createPropertiesStep(nullptr, paragraph, step);
    }
    // A wrong T throws std::bad_cast, which fails the case instead of handing out a null pointer.
    template <class T> T& stepAs() { return dynamic_cast<T&>(*step); }

    std::shared_ptr<match3::StoryParagraph> paragraph;
    std::shared_ptr<StoryStep> step;
};

TEST_F(StepSheets, EachExactStepClassHasItsSheetAndColour) {
    // One row per step kind: its JSON, the colour of its sheet and its prop names in order,
    // without the closing "step" that the loop appends.
    struct Case {
        const char* step;
        std::uint32_t color;
        Strings first;
    };
    // The first row has no "t": a step without a type is read as a dialogue.
    const Case cases[] = {
        {R"({"k": "a line"})", 0xFFD69E, {"talking", "left_0", "left_1", "right_0", "right_1", "text"}},
        {R"({"t": "a"})",
         0xCFFF77,
         {">>", "zoom", "select", "file", "fileHidden", "v", "f", "x", "y", "z", "l", "a", "am", "move", "po", "pi",
          "sequence"}},
        {R"({"t": "f"})", 0xFFFFFF, {"zoom", "select"}},
        {R"({"t": "w"})", 0xFFFFFF, {"seconds"}},
        {R"({"t": "s"})", 0xFFFFFF, {"sound", "volume", "sequence"}},
        {R"({"t": "b"})", 0xFFFFFF, {"text"}},
    };
    for (const Case& c : cases) {
        auto sheet = sheetOf(Value::parse(c.step));
        EXPECT_EQ(sheet->color, c.color) << c.step;
        EXPECT_EQ(sheet->name, "") << c.step;
        Strings expected = c.first;
        // Every sheet in the table ends with a "step" prop that has no view. PropStep::of gets
        // from the sheet back to its step, and the lists of sheets rely on that.
        expected.push_back("step");
        EXPECT_EQ(names(*sheet), expected) << c.step;
        EXPECT_FALSE(sheet->props.back()->hasView) << c.step;
        EXPECT_EQ(editorstory::PropStep::of(*sheet), step) << c.step;
    }

    for (const auto& other :
         std::vector<std::shared_ptr<StoryStep>>{std::make_shared<LongerWait>(), std::make_shared<Pause>()}) {
        // The step joins the paragraph first, so that standing outside it cannot be the cause of
        // the refusal.
        paragraph->add(other);
        try {
            editor->createPropertiesStep(nullptr, paragraph, other);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no sheet for " << other->type;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "unsupported");
        }
    }
}

TEST_F(StepSheets, ANewAnimationStepShowsNoSelectionZoomOneAndNoMove) {
    auto sheet = sheetOf(Value{{"t", "a"}});
    // Comparing with nullptr tests for a JSON null. The data is null while the text shown falls
    // back to the prop's own name.
    EXPECT_EQ(data(*sheet, "select"), nullptr);
    EXPECT_EQ(prop(*sheet, "select").str(), "select");
    EXPECT_EQ(data(*sheet, "zoom"), 1);
    EXPECT_EQ(data(*sheet, "move"), "-/-");
    EXPECT_EQ(data(*sheet, "sequence"), "after");
}

TEST_F(StepSheets, ChoosingAnIdDesignatesTheEntityAndLoadsItsAnimations) {
    trackEditor->selected = {zone->getEntity("tree#1"), zone->getEntity("house#1")};
    auto sheet = sheetOf(Value{{"t", "a"}});
    // Each selected entity offers its id and its file, and its groups follow. The values carry the
    // prefix that tells the three ways of designating apart.
    EXPECT_EQ(prop(*sheet, "select").selectableValues(),
              Value::parse(R"(["id:tree#1", "file:tree", "id:house#1", "file:house", "group:north"])"));
    input(*sheet, "select", "id:tree#1");
    const auto& animation = stepAs<match3::StoryStepTrackAnimation>();
    EXPECT_EQ(animation.id, "tree#1");
    EXPECT_EQ(data(*sheet, "fileHidden"), "track\\skeletal\\tree\\skeleton");
    // null, "none" and "auto" are offered first; the names that follow are the tree's own
    // animations, known once the id is chosen.
    EXPECT_EQ(prop(*sheet, "a").selectableValues(), Value::parse(R"([null, "none", "auto", "grow", "sway"])"));
    EXPECT_EQ(trackEditor->selectedIds(), Strings{"tree#1"}) << "the new identification is selected at once";
    // The log reads paragraph@step index: the input replays paragraph 1 up to step 0, its only
    // one.
    EXPECT_EQ(player->calls.back(), "skipTo 1@0");
}

TEST_F(StepSheets, TheSelectListComesFromTheSelectionElseFromTheStepsOwnEntities) {
    auto sheet = sheetOf(Value{{"t", "f"}, {"g", "north"}});
    EXPECT_EQ(data(*sheet, "select"), "group:north") << "the step's own identification";
    // Group north holds house#1 and house#2. Both share the file house and the group north, which
    // are listed once; house#2 adds its second group, market. So two entities give five entries.
    const Value own = Value::parse(R"(["id:house#1", "file:house", "group:north", "id:house#2", "group:market"])");
    EXPECT_EQ(prop(*sheet, "select").selectableValues(), own);
    // The sheet is not reopened here: the list is worked out when it is asked for and follows the
    // selection at that moment.
    trackEditor->selected = {zone->getEntity("well#1")};
    EXPECT_EQ(prop(*sheet, "select").selectableValues(), Value::parse(R"(["id:well#1", "file:well"])"));
    auto opened = sheetOf(Value{{"t", "f"}, {"g", "north"}});
    EXPECT_EQ(data(*opened, "select"), "group:north") << "a selection on the track does not change what is shown";

    // Without entities any value is taken.
    trackEditor->selected.clear();
    // No entity is called ghost#1 and nothing is selected, so the list is empty, and an empty list
    // accepts free input.
    auto lonely = sheetOf(Value{{"t", "f"}, {"i", "ghost#1"}});
    EXPECT_TRUE(prop(*lonely, "select").selectableValues().empty());
    input(*lonely, "select", "file:lamp");
    EXPECT_EQ(stepAs<match3::StoryStepTrackFocus>().groupFile, "lamp");
    // A step is designated in one way at a time: storing the file clears the id it had before.
    EXPECT_TRUE(stepAs<match3::StoryStepTrackFocus>().id.empty());

    // The value has 6 + 50 + 3 = 59 characters. It is shown as its first 23, two dots and its last
    // 15, which makes 40, so the distinguishing end stays readable.
    const std::string group = "group:" + std::string(50, 'g') + "end";
    prop(*lonely, "select").setData(group);
    const std::string shown = prop(*lonely, "select").str();
    EXPECT_EQ(shown.size(), 40u);
    EXPECT_EQ(shown.substr(0, 23), group.substr(0, 23));
    EXPECT_EQ(shown.substr(23, 2), "..");
    EXPECT_EQ(shown.substr(25), group.substr(group.size() - 15));
}

TEST_F(StepSheets, AGroupNeverMoves) {
    trackEditor->selected = {zone->getEntity("house#1")};
    auto sheet = sheetOf(Value::parse(R"({"t": "a", "i": "house#1", "s": {"x": 150, "y": 250, "v": "y"}})"));
    // While the step designates a single entity, an input on another prop keeps the x and y
    // already in the state.
    input(*sheet, "v", "n");
    EXPECT_EQ(plain(stepAs<match3::StoryStepTrackAnimation>().state),
              plain(Value::parse(R"({"v": "n", "x": 150, "y": 250})")));
    // Going from an id to a group drops x and y from the state. The sequence input after it
    // rewrites the step once more and shows that the sheet does not bring the old position back.
    input(*sheet, "select", "group:north");
    input(*sheet, "sequence", "with");
    const auto& animation = stepAs<match3::StoryStepTrackAnimation>();
    EXPECT_EQ(animation.group, "north");
    EXPECT_EQ(animation.state, Value::parse(R"({"v": "n"})"));
    EXPECT_EQ(animation.sequence, "with");
    EXPECT_EQ(trackEditor->selectedIds(), (Strings{"house#1", "house#2"}));
}

TEST_F(StepSheets, TheZoomIsTakenOnlyWhenSomethingIsChosen) {
    trackEditor->selected = {zone->getEntity("tree#1")};
    auto sheet = sheetOf(Value{{"t", "f"}});
    EXPECT_EQ(prop(*sheet, "zoom").selectableValues(), Value::parse("[1, 1.2, 1.5, 2]"));
    // The step designates nothing yet, so 1.5 stays in the sheet and the step keeps zoom 1.
    // Choosing the tree below writes both, without the zoom being typed again.
    input(*sheet, "zoom", "1.5");
    auto& focus = stepAs<match3::StoryStepTrackFocus>();
    EXPECT_EQ(focus.zoom, 1);
    // The input also replaces the selection on the track with what the step designates, so the
    // tree selected at the start is gone.
    EXPECT_EQ(trackEditor->selectedIds(), Strings{}) << "the step designates nothing yet";
    input(*sheet, "select", "id:tree#1");
    EXPECT_EQ(focus.zoom, 1.5);
    EXPECT_EQ(focus.id, "tree#1");
    EXPECT_EQ(trackEditor->selectedIds(), Strings{"tree#1"});
}

TEST_F(StepSheets, TheSpeakersAreTheCharactersPresent) {
    // In the JSON a character and its mood are a pair of numbers: "1_1" reads as grandma_happy and
    // "4_0" as chef_normal. character() gives the name without the mood.
    auto sheet = sheetOf(Value::parse(R"({"l": "1_1", "r": "4_0", "tk": "4_0"})"));
    auto& dialogue = stepAs<match3::StoryStepDialogue>();
    ASSERT_EQ(dialogue.left, Strings{"grandma_happy"});
    ASSERT_EQ(dialogue.character(), "chef");
    EXPECT_EQ(prop(*sheet, "talking").selectableValues(), Value::parse(R"(["grandma", "chef"])"));
    EXPECT_EQ(data(*sheet, "talking"), "chef");
    EXPECT_EQ(data(*sheet, "left_0"), "grandma_happy");
    EXPECT_EQ(data(*sheet, "right_0"), "chef_normal");
    EXPECT_EQ(data(*sheet, "left_1"), nullptr);

    // Taking away the chef, who was speaking, leaves grandma as the one character present. The
    // speaker passes to her, in the sheet as well as in the step.
    input(*sheet, "right_0", nullptr);
    EXPECT_EQ(data(*sheet, "talking"), "grandma");
    EXPECT_EQ(prop(*sheet, "talking").selectableValues(), Value::parse(R"(["grandma"])"));
    EXPECT_EQ(dialogue.character(), "grandma");
    EXPECT_TRUE(dialogue.right.empty());
    EXPECT_EQ(dialogue.left, Strings{"grandma_happy"});

    input(*sheet, "text", "dialogues.square.2");
    EXPECT_EQ(dialogue.key, "dialogues.square.2");
    EXPECT_TRUE(prop(*sheet, "text").newLine);
}

TEST_F(StepSheets, OpeningADialogueSheetWritesNothingIntoTheStep) {
    // One step has three characters on the left and the other has none, which covers a full side
    // as well as a side where the sheet shows a stand-by character.
    for (const char* json : {R"({"l": "1_1,4_0,2_0", "k": "dialogues.x"})", R"({"r": "4_0", "sq": "with"})"}) {
        auto sheet = sheetOf(Value::parse(json));
        const Value before = step->toJSON();
        auto& dialogue = stepAs<match3::StoryStepDialogue>();
        // auto makes copies here, so these values do not follow the step when the second sheet is
        // opened.
        const auto speaker = dialogue.talking;
        const auto left = dialogue.left;
        auto again = editor->createPropertiesStep(nullptr, paragraph, step);
        // Deferred work has to run before the comparison, or a late write into the step would go
        // unnoticed.
        flush();
        EXPECT_EQ(step->toJSON(), before) << json;
        EXPECT_EQ(dialogue.talking, speaker) << json;
        EXPECT_EQ(dialogue.left, left) << json;
        // With nobody on the left the sheet still shows hero_normal. Opening the sheet must not
        // turn this display default into data.
        if (left.empty()) {
            EXPECT_EQ(data(*sheet, "left_0"), "hero_normal") << "shown, not written";
        }
    }
}

TEST_F(StepSheets, EnterInTheTextAddsTheNextDialogueAndFocusesIt) {
    paragraph = paragraphWith(Value::parse(R"({"l": "1_1", "r": "4_0", "tk": "1_1"})"));
    auto paragraphEditor = editor->createEditorParagraph(paragraph);
    // The scripted views get the paragraph editor that counts as on screen before enter is
    // pressed, since the new line has to reach that editor.
    views->onScreen = paragraphEditor;
    auto& text = dynamic_cast<editorstory::PropDialogueText&>(prop(*paragraphEditor->steps.front(), "text"));
    input(*paragraphEditor->steps.front(), "text", "dialogues.market.1");
    // Enter appends a dialogue with the same characters and the same speaker but an empty text,
    // then the views are asked to focus it.
    text.signalEnter.dispatch();
    ASSERT_EQ(paragraph->steps.size(), 2u);
    const auto& next = dynamic_cast<const match3::StoryStepDialogue&>(*paragraph->steps.back());
    EXPECT_EQ(next.key, "");
    EXPECT_EQ(next.left, Strings{"grandma_happy"});
    EXPECT_EQ(next.character(), "grandma");
    EXPECT_EQ(views->calls, Strings{"focusLastDialogue"});
    // The editor's sheets grow along with the paragraph's steps: one sheet per step.
    EXPECT_EQ(paragraphEditor->steps.size(), 2u);
    EXPECT_EQ(dynamic_cast<const match3::StoryStepDialogue&>(*paragraph->steps.front()).key, "dialogues.market.1");
}

TEST_F(StepSheets, ASoundIsStoredByItsNameBelowTheTracksSoundFolder) {
    auto sheet = sheetOf(Value::parse(R"({"t": "s", "so": "bell", "v": 0.5, "sq": "with"})"));
    EXPECT_EQ(data(*sheet, "sound"), "bell");
    EXPECT_EQ(prop(*sheet, "sound").width, 400);
    auto& sound = stepAs<match3::StoryStepSound>();
    struct Case {
        const char* picked;
        const char* stored;
    };
    for (const Case& c :
         {Case{"track\\sounds\\door", "door"}, Case{"track\\\\sounds\\\\birds\\morning", "birds\\morning"},
          Case{"music\\theme", "music\\theme"}}) {
        input(*sheet, "sound", c.picked);
        EXPECT_EQ(sound.sound, c.stored) << c.picked;
    }
    input(*sheet, "volume", "0.8");
    EXPECT_EQ(sound.volume, 0.8);
    // The sequence came from the JSON and was not typed, so inputs on other props have to carry it
    // along.
    EXPECT_EQ(sound.sequence, "with") << "kept through the next input";
}

TEST_F(StepSheets, WaitAndBlackWriteTheirOneValue) {
    auto wait = sheetOf(Value{{"t", "w"}, {"seconds", 2}});
    EXPECT_EQ(prop(*wait, "seconds").str(), "2.00");
    input(*wait, "seconds", "0.75");
    EXPECT_EQ(stepAs<match3::StoryStepWait>().seconds, 0.75);
    // Text that is not a number is stored as 0; the former 0.75 is not kept.
    input(*wait, "seconds", "soon");
    EXPECT_EQ(stepAs<match3::StoryStepWait>().seconds, 0);
    auto black = sheetOf(Value{{"t", "b"}, {"k", "Later"}});
    EXPECT_EQ(prop(*black, "text").width, 600);
    input(*black, "text", "The next morning");
    // The whole JSON is compared, so a black step that wrote anything besides its type and text
    // would fail.
    EXPECT_EQ(step->toJSON(), Value::parse(R"({"t": "b", "k": "The next morning"})"));
}

TEST_F(StepSheets, MoveRecordsADragOfTheEntityAndCancelTakesItBack) {
    auto sheet = sheetOf(Value::parse(R"({"t": "a", "i": "tree#1"})"));
    auto& animation = stepAs<match3::StoryStepTrackAnimation>();
    EXPECT_EQ(data(*sheet, "move"), "-/-");

    // The first click replays up to this step, then fills x and y from the entity, which stands at
    // 100/200, and marks it as the one being animated.
    click(*sheet, "move");
    EXPECT_EQ(player->calls.back(), "skipTo 1@0");
    EXPECT_EQ(data(*sheet, "move"), "cancel");
    EXPECT_EQ(data(*sheet, "x"), 100);
    EXPECT_EQ(data(*sheet, "y"), 200);
    ASSERT_EQ(trackEditor->animated, zone->getEntity("tree#1"));

    ASSERT_TRUE(trackEditor->dragBy(30.4, -20));
    // 100 + 30.4 is stored rounded as 130, and 200 - 20 gives 180.
    EXPECT_EQ(animation.state["x"], 130);
    EXPECT_EQ(animation.state["y"], 180);
    EXPECT_EQ(data(*sheet, "move"), "130/180");
    EXPECT_FALSE(trackEditor->animated) << "one drag, then the recording is over";
    // With no recording running the drag is refused, so the position just stored cannot be changed
    // by accident.
    EXPECT_FALSE(trackEditor->dragBy(10, 10));

    click(*sheet, "move");
    EXPECT_EQ(data(*sheet, "move"), "cancel");
    EXPECT_EQ(data(*sheet, "x"), 130) << "the entity as the step leaves it";
    EXPECT_EQ(data(*sheet, "y"), 180);
    // Counted just before the click that cancels, since earlier parts of the case may already have
    // stopped a recording.
    const int stops = trackEditor->stops;
    // A click while "cancel" is shown ends the recording and also takes back the position from the
    // first drag.
    click(*sheet, "move");
    EXPECT_EQ(data(*sheet, "x"), 0);
    EXPECT_EQ(data(*sheet, "y"), 0);
    EXPECT_EQ(data(*sheet, "move"), "-/-");
    // The keys are removed, not set to 0: the sheet shows 0/0, but a step without x and y leaves
    // the entity where it is.
    EXPECT_FALSE(animation.state.contains("x"));
    EXPECT_FALSE(animation.state.contains("y"));
    EXPECT_GT(trackEditor->stops, stops);
    EXPECT_EQ(player->calls.back(), "skipTo 1@0") << "replayed without the position";
}

TEST_F(StepSheets, MoveDoesNothingForAGroup) {
    auto sheet = sheetOf(Value::parse(R"({"t": "a", "g": "north"})"));
    // The click leaves both the label and the track editor as they were, because one drag cannot
    // give a position to several entities.
    click(*sheet, "move");
    EXPECT_EQ(data(*sheet, "move"), "-/-");
    EXPECT_FALSE(trackEditor->animated);
}

TEST_F(StepSheets, AStepKeepsItsAnimation) {
    // A group lists the animations of all its skeletons.
    auto group = sheetOf(Value::parse(R"({"t": "a", "g": "north", "s": {"a": "wave"}})"));
    EXPECT_EQ(prop(*group, "a").selectableValues(), Value::parse(R"([null, "none", "auto", "idle", "turn", "wave"])"));
    EXPECT_EQ(data(*group, "a"), "wave");
    // An input on any prop writes the step anew, so an unrelated one is used to show that the
    // animation survives.
    input(*group, "sequence", "with");
    EXPECT_EQ(stepAs<match3::StoryStepTrackAnimation>().state, Value::parse(R"({"a": "wave"})"));

    // An animation of another file stays listed and chosen.
    auto single = sheetOf(Value::parse(R"({"t": "a", "i": "tree#1", "s": {"a": "dance", "am": "once"}})"));
    // The tree has grow and sway but no dance. The step's own value is added at the end of the
    // list, so that opening the sheet and editing elsewhere does not lose it.
    EXPECT_EQ(prop(*single, "a").selectableValues(),
              Value::parse(R"([null, "none", "auto", "grow", "sway", "dance"])"));
    EXPECT_EQ(data(*single, "a"), "dance");
    input(*single, "am", "once_wait");
    EXPECT_EQ(stepAs<match3::StoryStepTrackAnimation>().state["a"], "dance");
    input(*single, "a", "sway");
    EXPECT_EQ(stepAs<match3::StoryStepTrackAnimation>().state["a"], "sway");
    // After a new choice the earlier dance must not return with the next input.
    input(*single, "v", "y");
    EXPECT_EQ(stepAs<match3::StoryStepTrackAnimation>().state["a"], "sway");
}

TEST_F(StepSheets, WithoutATrackEditorOfTheirOwnTheSheetsUseTheApps) {
    // With the editor's own track editor gone, the sheets fall back to the app's ceditorTrack,
    // which therefore has to be in place before a sheet is made.
    editor->trackEditor.reset();
    auto tracks = std::make_shared<match3::CEditorTrack>(app.get());
    app->ceditorTrack = tracks;
    auto animation = sheetOf(Value::parse(R"({"t": "a", "i": "well#1", "s": {"v": "n"}})"));
    // Compared with the table at the top, x, y, z and l come after the animation props here, and
    // they are hidden.
    EXPECT_EQ(names(*animation), (Strings{">>", "zoom", "select", "file", "fileHidden", "v", "f", "a", "am", "x", "y",
                                          "z", "l", "move", "po", "pi", "sequence", "step"}));
    for (const char* hidden : {"fileHidden", "x", "y", "z", "l"})
        EXPECT_FALSE(prop(*animation, hidden).hasView) << hidden;
    EXPECT_EQ(data(*animation, "fileHidden"), "track\\images\\well");
    input(*animation, "f", "y");
    const auto& state = stepAs<match3::StoryStepTrackAnimation>().state;
    EXPECT_EQ(state["v"], "n");
    EXPECT_EQ(state["f"], "y");
    // The hidden x stays out of the state as long as the step had none, although the input wrote
    // the step.
    EXPECT_FALSE(state.contains("x"));

    auto sound = sheetOf(Value::parse(R"({"t": "s", "so": "bell"})"));
    const auto& file = dynamic_cast<utils::PropButton&>(prop(*sound, "sound"));
    EXPECT_TRUE(file.isValue);
    EXPECT_EQ(file.width, 400);
    EXPECT_EQ(file.data(), "bell");
    // The app lets go of the track editor before it is disposed, so the app is not left holding a
    // disposed one.
    app->ceditorTrack.reset();
    tracks->dispose();
}

} // namespace
