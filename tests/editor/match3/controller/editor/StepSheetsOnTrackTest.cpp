// An animation step's movement recorded on the editor's track: the step sheet with the app's own
// track editor, a ctrl drag of the entity on the track view.
#include "match3/controller/editor/CEditorStory.h"

#include "editor/support/TrackEditorTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/story/CStory.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/Properties.h"

#include <gtest/gtest.h>

namespace {

using orvane::Value;

// One case takes a recording from the sheet's move button to the step's JSON state, using the
// app's own track editor and simulated keys and pointer. The click starts the recording, the drag
// supplies the position, and the end of the drag closes it.
class StepSheetsOnTrack : public editor_testing::TrackEditorTest {};

TEST_F(StepSheetsOnTrack, AMovementIsRecordedByOneCtrlDragOfTheEntity) {
    startEditor();
    // A fatal failure inside startEditor returns from that helper alone, so the test has to stop
    // itself before it uses the app.
    if (HasFatalFailure())
        return;
    const auto tree = place("tree#1", 500, 550);
    const auto chapter = dynamic_cast<match3::CStory&>(*app->cstory).story->getChapter("1");
    ASSERT_TRUE(chapter);
    auto paragraph = std::make_shared<match3::StoryParagraph>();
    // The id is taken from the chapter while the paragraph is still outside it.
    paragraph->id = chapter->getNewParagraphId();
    chapter->add(paragraph);
    chapter->path();
    const auto step = match3::StoryStep::fromJSON(Value::parse(R"({"t": "a", "i": "tree#1"})"));
    paragraph->add(step);
    auto sheets = std::make_shared<match3::CEditorStory>(app.get());
    auto sheet = sheets->createPropertiesStep(nullptr, paragraph, step);
    // The reference cast throws if the prop is of another class, where a pointer cast would give
    // null.
    auto& move = dynamic_cast<utils::PropButton&>(*sheet->getProp("move"));

    auto clicked = settle(move.click());
    ASSERT_TRUE(clicked->value);
    EXPECT_EQ(move.data(), "cancel");
    EXPECT_TRUE(editor().animating);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"tree#1"});

    // The key goes down before the drag and comes up after it, so the whole drag counts as a ctrl
    // drag.
    hold(17);
    drag(500, 550, 540, 580);
    letGo(17);
    const auto& state = dynamic_cast<match3::StoryStepTrackAnimation&>(*step).state;
    // The drag covers +40/+30 from the entity's place at 500/550, which gives 540/580.
    EXPECT_EQ(state["x"], 540);
    EXPECT_EQ(state["y"], 580);
    EXPECT_EQ(move.data(), "540/580");
    EXPECT_FALSE(editor().animating);
    EXPECT_EQ(tree->stateInitial()["x"], 500) << "the move belongs to the step";
}

} // namespace
