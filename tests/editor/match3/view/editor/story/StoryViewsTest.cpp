// The story editor's Story, Chapter and Paragraph views as the tabs show them: rebuilt or reused,
// the step list's selection by right-click and its keys, and Enter in a dialogue line.
#include "editor/support/StoryViewsTest.h"
#include "editorstory/ParagraphEditor.h"
#include "editorstory/PropStep.h"
#include "editorstory/StoryEditor.h"
#include "editorstory/VPropDialogueText.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "match3/view/editor/story/VEditorChapter.h"
#include "match3/view/editor/story/VEditorParagraph.h"
#include "match3/view/editor/story/VEditorStory.h"
#include "match3/viewcontroller/editor/VCEditorStory.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputTextField.h"
#include "runtime/classic/DisplayObjectContainer.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "utils/model/props/Prop.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>

namespace {

using match3::VEditorParagraph;
using orvane::Value;

// Drives the views through the controller, as the tabs do. shownView plays the part of the visible
// tab: showPanel sets it, isShown compares against it, and a test that resets it makes the list's
// keys inactive.
class StoryViews : public editor_testing::StoryViewsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startStoryViews());
        // The wait steps have different seconds, so a list of numbers is enough to tell which step
        // stands where. A has five of them, B has one of 10, and C has a single dialogue line for
        // the Enter test.
        chapter = addChapter("s", Value::parse(R"({"paragraphs": [
            {"id": "A", "next": ["B"], "steps": [{"t": "w", "seconds": 1}, {"t": "w", "seconds": 2},
                                                {"t": "w", "seconds": 3}, {"t": "w", "seconds": 4},
                                                {"t": "w", "seconds": 5}]},
            {"id": "B", "next": ["C"], "steps": [{"t": "w", "seconds": 10}]},
            {"id": "C", "steps": [{"k": "first line"}]}]})"));
        // The views land on the stage, as the panel's view stack holds them.
        storyViews().showPanel = [this](const std::shared_ptr<orvane::Container>& view) {
            // Set before the view is sized, so that isShown already answers for the new view.
            shownView = view;
            // A view that is shown again still has its parent and is left in place; just a new one
            // is added to the stage.
            if (!view->parent())
                stageRoot().addChild(view);
            view->resize(1800, 1500);
        };
        storyViews().isShown = [this](const orvane::Container& view) { return shownView.get() == &view; };
    }

    // A cast to a reference throws std::bad_cast when the root is not a container, so there is no
    // null to check.
    rt::DisplayObjectContainer& stageRoot() {
        return dynamic_cast<rt::DisplayObjectContainer&>(*app->scene->instance()->root());
    }
    // Returns the controller's current view after the queued work has run. This can be the same
    // object as before, or a new one when another paragraph was open, so tests take the returned
    // pointer anew.
    std::shared_ptr<VEditorParagraph> openParagraph(const std::string& id) {
        storyViews().showParagraphEdition(chapter->getParagraph(id));
        flushAll();
        return storyViews().vparagraphEditor;
    }
    void flushAll() {
        for (int i = 0; i < 5; ++i)
            loop.flush();
    }
    // Reads the model's steps in order and skips those that are not waits.
    std::vector<double> seconds(const std::string& id) {
        std::vector<double> out;
        for (const auto& step : chapter->getParagraph(id)->steps)
            if (const auto* wait = dynamic_cast<const match3::StoryStepWait*>(step.get()))
                out.push_back(wait->seconds);
        return out;
    }
    // Ctrl goes down before the key and comes up after it, so both the press and the release of
    // the key happen with ctrl held. The flush then lets the result of the key take effect.
    void press(unsigned key, bool ctrl = false) {
        if (ctrl)
            hold(17);
        keyDown(key);
        keyUp(key);
        if (ctrl)
            letGo(17);
        flushAll();
    }
    static std::uint32_t background(const utils::VProperties& view) { return view.vbg->color(); }

    std::shared_ptr<match3::StoryChapter> chapter;
    std::shared_ptr<orvane::Container> shownView;
};

TEST_F(StoryViews, TheStoryTabIsRebuiltEachTimeWithOneSheetPerChapter) {
    storyViews().showStoryEdition();
    // This copy of the pointer keeps the old view alive after the rebuild. Its address cannot be
    // reused by the new view, and its parent can still be asked for.
    const auto first = storyViews().vstoryEditor;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->chapterViews().size(), first->editor->chapters.size());
    storyViews().showStoryEdition();
    EXPECT_NE(storyViews().vstoryEditor, first);
    EXPECT_FALSE(first->parent()) << "the old view left the screen";
}

TEST_F(StoryViews, TheSameChapterOrParagraphReusesItsViewAnotherReplacesIt) {
    storyViews().showChapterEdition(chapter);
    const auto shown = storyViews().vchapterEditor;
    ASSERT_TRUE(shown);
    // Null means the chapter that is already open, so the view must be the same object. A
    // different chapter, as below, replaces the view and takes the old one off the stage.
    storyViews().showChapterEdition(nullptr);
    EXPECT_EQ(storyViews().vchapterEditor, shown);
    storyViews().showChapterEdition(addChapter("t", graph(Value::parse(R"([["1", "One", 0, []]])"))));
    EXPECT_NE(storyViews().vchapterEditor, shown);
    EXPECT_FALSE(shown->parent());

    const auto a = openParagraph("A");
    // The scroll offset serves as a trace of the old state: a view that was rebuilt or reset on
    // reopening would lose it.
    a->vsteps->scrollTo(0, 40);
    const double scrolled = a->vsteps->content()->y();
    EXPECT_EQ(openParagraph("A"), a);
    EXPECT_DOUBLE_EQ(a->vsteps->content()->y(), scrolled);
    const auto b = openParagraph("B");
    EXPECT_NE(b, a);
    EXPECT_FALSE(a->parent());
    EXPECT_EQ(storyViews().currentParagraph, chapter->getParagraph("B"));
    // Nothing opened yet does nothing.
    match3::VCEditorStory fresh(app.get());
    // With null there is no current paragraph or chapter to fall back on in a new controller, so
    // no view may be made.
    fresh.showParagraphEdition(nullptr);
    fresh.showChapterEdition(nullptr);
    EXPECT_FALSE(fresh.vparagraphEditor || fresh.vchapterEditor);
}

TEST_F(StoryViews, CopiedStepsArePastedOnceAtTheEndOrBeforeTheLastSelected) {
    auto a = openParagraph("A");
    // Indexes 0 and 1 are the waits of 1 and 2 seconds.
    a->toggle(a->stepViews()[0]);
    a->toggle(a->stepViews()[1]);
    press(VEditorParagraph::KEY_C, true);
    ASSERT_TRUE(storySheets().copiedSteps);
    EXPECT_EQ(storySheets().copiedSteps->size(), 2u);

    // B through the chapter graph: its Edit opens the Paragraph tab.
    auto b = openParagraph("B");
    // Nothing is selected in B, so the two copied steps go to the end, after 10.
    press(VEditorParagraph::KEY_V, true);
    EXPECT_EQ(seconds("B"), (std::vector<double>{10, 1, 2}));
    EXPECT_EQ(b->stepViews().size(), 3u);
    // The first paste used up the copy, so a second one changes nothing.
    press(VEditorParagraph::KEY_V, true);
    EXPECT_EQ(seconds("B"), (std::vector<double>{10, 1, 2}));

    // Opening B replaced the view of A, so the old pointer no longer belongs to the shown tab and
    // must be fetched again.
    a = openParagraph("A");
    a->clearSelection();
    a->toggle(a->stepViews()[1]);
    a->toggle(a->stepViews()[4]);
    press(VEditorParagraph::KEY_C, true);
    press(VEditorParagraph::KEY_V, true);
    // Steps 2 and 5 are copied and still selected, and the paste goes before the last selected
    // one. So 2, 5 lands in front of the 5 that was there: 1, 2, 3, 4, then 2, 5, then 5.
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 2, 3, 4, 2, 5, 5}));
    ASSERT_EQ(a->stepViews().size(), 7u);
    // The views follow the steps.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(editorstory::PropStep::of(*a->stepViews()[i]->properties), chapter->getParagraph("A")->steps[i]);
}

TEST_F(StoryViews, ARightClickTogglesASheetRedAndTheNextTapClearsTheSelection) {
    auto a = openParagraph("A");
    const auto sheet = a->stepViews()[2];
    // The sheet's normal colour, kept to check that deselecting puts it back.
    const std::uint32_t own = sheet->properties->color;
    // onRightClick() takes a global point, so the place inside the sheet is converted first. The
    // same point serves for each of the clicks on this sheet.
    const rt::Point inside = sheet->localToGlobal({20, 20});
    a->onRightClick(inside);
    EXPECT_EQ(background(*sheet), VEditorParagraph::SELECTED);
    EXPECT_EQ(a->editor->selectedSteps.size(), 1u);
    a->onRightClick(inside);
    EXPECT_EQ(background(*sheet), own);
    EXPECT_TRUE(a->editor->selectedSteps.empty());
    // The paragraph's own sheet selects nothing.
    a->onRightClick(a->vprops->localToGlobal({20, 20}));
    EXPECT_TRUE(a->vselectedItems.empty());

    a->onRightClick(inside);
    ASSERT_TRUE(a->nt);
    tap(100, 1600);
    flushAll();
    // The selection is held twice, as sheets in the view and as steps in the editor. Both must be
    // emptied together, or a key could act on steps that no longer look selected.
    EXPECT_TRUE(a->vselectedItems.empty());
    EXPECT_TRUE(a->editor->selectedSteps.empty());
    EXPECT_EQ(background(*sheet), own);
}

TEST_F(StoryViews, DeleteAsksFirstAndTheArrowsMoveTheSelection) {
    auto a = openParagraph("A");
    a->toggle(a->stepViews()[1]);
    // The wait of 2 seconds trades places with the one after it. The selection goes along with the
    // step, so the Up key below moves the same step back.
    press(VEditorParagraph::KEY_DOWN);
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 3, 2, 4, 5}));
    press(VEditorParagraph::KEY_UP);
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 2, 3, 4, 5}));

    // The reply is set before the key is pressed, because press() flushes and the question is
    // answered within it.
    ui->answers = {false};
    press(VEditorParagraph::KEY_DELETE);
    EXPECT_EQ(uiCalls("confirm: Delete these steps?").size(), 1u);
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a->vselectedItems.size(), 1u) << "a declined deletion keeps the selection";
    ui->answers = {true};
    // Works without selecting again, since the declined question kept the wait of 2 seconds
    // selected. After the deletion the selection is empty.
    press(VEditorParagraph::KEY_DELETE);
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 3, 4, 5}));
    EXPECT_EQ(a->stepViews().size(), 4u);
    EXPECT_TRUE(a->vselectedItems.empty());
}

// The release of a list key goes to no keyboard listener made after the list (the track editor's
// is made again after every story playback); its press, other keys and inactive keys go on.
TEST_F(StoryViews, TheListsKeyReleasesStopAtIt) {
    auto a = openParagraph("A");
    a->toggle(a->stepViews()[1]);
    // Made after the list, so it hears a key after the list has had its turn. What it records is
    // what the list let through.
    orvane::KeyboardListener later(app->scene->instance()->stage());
    std::vector<std::string> heard;
    later.down = [&](unsigned key) { heard.push_back("down " + std::to_string(key)); };
    later.up = [&](unsigned key) { heard.push_back("up " + std::to_string(key)); };
    press(VEditorParagraph::KEY_DOWN);
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 3, 2, 4, 5}));
    // 32 is not one of the list's keys, so both its press and its release go on.
    press(32);
    shownView.reset(); // another tab shows: the list's keys do not act
    press(VEditorParagraph::KEY_UP);
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 3, 2, 4, 5}));
    // The release of 40 is the one event missing, because the list acted on that key and stopped
    // it. Key 38 is heard in full, as the list was no longer shown when it was pressed.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 40", "down 32", "up 32", "down 38", "up 38"}));
}

TEST_F(StoryViews, TheStepKeysActOnlyOnTheParagraphTabAndOutsideTextFields) {
    auto a = openParagraph("A");
    a->toggle(a->stepViews()[0]);
    // Copied while the tab still shows, so that the refused pastes below have something to paste.
    press(VEditorParagraph::KEY_C, true);
    // Another tab shows.
    shownView.reset();
    press(VEditorParagraph::KEY_V, true);
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 2, 3, 4, 5}));
    press(VEditorParagraph::KEY_DELETE);
    EXPECT_TRUE(uiCalls("confirm:").empty());
    shownView = a;
    // A text field has the focus.
    auto* stage = app->sprite->stage();
    ASSERT_TRUE(stage);
    // A plain container is enough here: as long as it has the stage's focus, the list leaves the
    // keys alone.
    auto field = std::make_shared<rt::classic::DisplayObjectContainer>();
    stage->addChild(field);
    stage->setFocus(field.get());
    press(VEditorParagraph::KEY_V, true);
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 2, 3, 4, 5}));
    stage->setFocus(nullptr);
    press(VEditorParagraph::KEY_V, true);
    // The earlier attempts did not use up the copy. Step 1 is still selected, so its copy goes in
    // before it and the list begins 1, 1.
    EXPECT_EQ(seconds("A"), (std::vector<double>{1, 1, 2, 3, 4, 5}));
    stage->removeChild(*field);
}

TEST_F(StoryViews, EnterInTheLastDialogueAddsADialogueAndFocusesIt) {
    auto c = openParagraph("C");
    ASSERT_EQ(c->stepViews().size(), 1u);
    // Finds the dialogue field of a step's sheet, or null when the sheet has no text property or
    // shows it with another kind of field.
    const auto lineOf = [](const utils::VProperties& view) {
        const auto text = view.properties->getProp("text");
        return text ? dynamic_cast<editorstory::VPropDialogueText*>(view.getVProp(*text).get()) : nullptr;
    };
    auto* line = lineOf(*c->stepViews()[0]);
    ASSERT_TRUE(line);
    auto input = line->input();
    ASSERT_TRUE(input && input->inputText());
    // signalKeyUp carries no key itself; the handler reads it from keyEvent, which therefore has
    // to be set before the dispatch.
    input->inputText()->keyEvent = rt::KeyboardEvent(rt::KeyboardEvent::KEY_UP, 65, 0, false, false, false);
    input->signalKeyUp().dispatch();
    EXPECT_EQ(chapter->getParagraph("C")->steps.size(), 1u) << "other keys add nothing";
    input->inputText()->keyEvent =
        rt::KeyboardEvent(rt::KeyboardEvent::KEY_UP, editorstory::VPropDialogueText::KEY_ENTER, 0, false, false, false);
    input->signalKeyUp().dispatch();
    flushAll();
    const auto& steps = chapter->getParagraph("C")->steps;
    // Stops the test if no step was added, because the lines below take the last step and the
    // second sheet.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(dynamic_cast<match3::StoryStepDialogue*>(steps.back().get()));
    ASSERT_EQ(c->stepViews().size(), 2u);
    auto* next = lineOf(*c->stepViews()[1]);
    ASSERT_TRUE(next && next->input());
    // The new line must hold the focus itself, so that typing can go on without a tap.
    EXPECT_TRUE(next->input()->inputText()->hasFocus());
}

} // namespace
