// Moving, depth dragging, cloning, nudging and deleting the selection, the selection's overlays,
// and the move of an animation step's entity.
#include "editor/support/TrackEditorTest.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackEntityEditorInfo.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "runtime/display/DisplayObject.h"
#include "utils/model/props/PropNumber.h"
#include "utils/model/props/Properties.h"

#include <gtest/gtest.h>

namespace {

using match3::VCEditorTrack;

// Every test begins with a started editor. The short readers below look an entity up by id and
// return its live state; the saved position is read apart from them through stateInitial(),
// because a drag can change one and leave the other.
class TrackDrag : public editor_testing::TrackEditorTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startEditor()); }

    // An id that is not in the zone gives -1 here, while y and z use the lookup's result directly,
    // so call those two only for entities that exist.
    double x(const std::string& id) {
        auto e = zone->getEntity(id);
        return e ? e->state["x"].get<double>() : -1;
    }
    double y(const std::string& id) { return zone->getEntity(id)->state["y"].get<double>(); }
    double z(const std::string& id) { return zone->getEntity(id)->state["z"].get<double>(); }
};

// The pointer goes 100 right and 30 up, but y falls by 100 * 0.5814, about 58.14, to roughly
// 541.86. The vertical move is derived from the horizontal one, and the pointer's own 30 is
// ignored.
TEST_F(TrackDrag, ACtrlShiftDragFollowsTheIsometricDiagonal) {
    place("tree#1", 500, 600);
    tap(500, 550);
    hold(17);
    hold(16);
    drag(500, 550, 600, 520);
    letGo(16);
    letGo(17);
    EXPECT_DOUBLE_EQ(x("tree#1"), 600);
    EXPECT_NEAR(y("tree#1"), 600 - 100 * 0.5813953488372093, 1e-9);
    // The saved position follows.
    EXPECT_DOUBLE_EQ(zone->getEntity("tree#1")->stateInitial()["x"].get<double>(), 600);
}

TEST_F(TrackDrag, AZDragRaisesThePictureWhereItIsOnScreen) {
    auto entity = place("tree#1", 500, 600);
    tap(500, 550);
    // Read before the drag, so that the last check can show the picture did not shift on screen: y
    // goes from 600 to 650 while z gains the same 50, and the two cancel out.
    const double drawnAt = viewOf(entity)->display->y();
    keyDown(VCEditorTrack::KEY_Z);
    drag(500, 550, 500, 600);
    keyUp(VCEditorTrack::KEY_Z);
    EXPECT_DOUBLE_EQ(z("tree#1"), 50);
    EXPECT_DOUBLE_EQ(y("tree#1"), 650);
    EXPECT_DOUBLE_EQ(viewOf(entity)->display->y(), drawnAt);
    EXPECT_DOUBLE_EQ(entity->stateInitial()["z"].get<double>(), 50);
}

TEST_F(TrackDrag, AnAltDragClonesTheSelectionAndMovesTheClones) {
    place("tree#1", 300, 600);
    place("tree#2", 700, 600);
    tap(300, 550);
    hold(16);
    tap(700, 550);
    letGo(16);
    // Alt goes down only once both trees are selected, the second one added with shift. The drag
    // then makes a clone of each, numbered after the ids in use, and the 100 to the right lands on
    // the clones: 300 becomes 400 and 700 becomes 800.
    hold(18);
    drag(300, 550, 400, 550);
    letGo(18);
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"tree#3", "tree#4"}));
    EXPECT_DOUBLE_EQ(x("tree#3"), 400);
    EXPECT_DOUBLE_EQ(x("tree#4"), 800);
    EXPECT_DOUBLE_EQ(x("tree#1"), 300);
    EXPECT_DOUBLE_EQ(x("tree#2"), 700);
    EXPECT_TRUE(viewOf(zone->getEntity("tree#3")));
}

TEST_F(TrackDrag, TheTwelfthSelectedShowsAnOutlineAndOnlyTheFirstALabel) {
    std::vector<std::shared_ptr<match3::TrackEntity>> entities;
    for (int i = 1; i <= 12; ++i)
        entities.push_back(place("tree#" + std::to_string(i), 100 * i, 600 + 150 * (i % 2)));
    editor().selectEntities(entities);
    // Must stop the test on failure, since the indexes 10 and 11 are read next.
    ASSERT_EQ(editor().vselectedEntities.size(), 12u);
    const auto& first = *editor().vselectedEntities.front()->info;
    const auto& eleventh = *editor().vselectedEntities[10]->info;
    const auto& twelfth = *editor().vselectedEntities[11]->info;
    EXPECT_TRUE(first.includeDetails);
    EXPECT_TRUE(first.includeLabel);
    // Index 10 is the last one with details and index 11 the first without, so the limit is
    // eleven. The label already ends after the front entity.
    EXPECT_TRUE(eleventh.includeDetails);
    EXPECT_FALSE(eleventh.includeLabel);
    EXPECT_FALSE(twelfth.includeDetails);
    EXPECT_FALSE(twelfth.includeLabel);
}

TEST_F(TrackDrag, ArrowsNudgeByOneOrTenAndNotOnTheParagraphTab) {
    place("tree#1", 500, 600);
    tap(500, 550);
    keyDown(VCEditorTrack::KEY_RIGHT);
    keyDown(VCEditorTrack::KEY_UP);
    EXPECT_DOUBLE_EQ(x("tree#1"), 501);
    EXPECT_DOUBLE_EQ(y("tree#1"), 599);
    // With shift held a press counts ten: x goes 501 - 10 = 491 and y goes 599 + 10 = 609. Down
    // adds to y because y grows towards the bottom.
    hold(16);
    keyDown(VCEditorTrack::KEY_LEFT);
    keyDown(VCEditorTrack::KEY_DOWN);
    letGo(16);
    EXPECT_DOUBLE_EQ(x("tree#1"), 491);
    EXPECT_DOUBLE_EQ(y("tree#1"), 609);
    // Once editing has stopped, the same key must leave x at 491.
    editor().stopEditing();
    keyDown(VCEditorTrack::KEY_RIGHT);
    EXPECT_DOUBLE_EQ(x("tree#1"), 491);
}

TEST_F(TrackDrag, DeleteRemovesTheSelectionWithoutAQuestion) {
    place("tree#1", 300, 600);
    place("tree#2", 700, 600);
    tap(300, 550);
    keyDown(VCEditorTrack::KEY_DELETE);
    EXPECT_FALSE(zone->getEntity("tree#1"));
    EXPECT_TRUE(zone->getEntity("tree#2"));
    EXPECT_FALSE(vzone->getVEntity("tree#1"));
    EXPECT_TRUE(editor().vselectedEntities.empty());
    // No recorded UI call starts with "confirm", so the entity went without a dialog.
    EXPECT_TRUE(uiCalls("confirm").empty());
}

TEST_F(TrackDrag, AnAnimationStepMoveAddsOneDragToTheStepAndEndsOnRelease) {
    auto entity = place("tree#1", 500, 600);
    auto step = std::make_shared<utils::Properties>();
    auto px = step->add(std::make_shared<utils::PropNumber>("x", 10, true, 0));
    auto py = step->add(std::make_shared<utils::PropNumber>("y", 20, true, 0));
    int inputs = 0;
    step->signalInput.add([&] { ++inputs; });
    editor().stopEditing();
    editor().startAnimating(step, entity);
    hold(17);
    drag(500, 550, 540, 580);
    EXPECT_DOUBLE_EQ(px->data().get<double>(), 50);
    EXPECT_DOUBLE_EQ(py->data().get<double>(), 50);
    // Two props change in the drag (10 + 40 and 20 + 30, both 50), but the step reports a single
    // input for the whole gesture.
    EXPECT_EQ(inputs, 1);
    EXPECT_DOUBLE_EQ(entity->state["x"].get<double>(), 540);
    // The saved position stays: the move belongs to the step.
    EXPECT_DOUBLE_EQ(entity->stateInitial()["x"].get<double>(), 500);
    // The release ended the animation. Ctrl is still down for the second drag, which shows that
    // the ended animation, not a missing key, is why nothing moves.
    EXPECT_FALSE(editor().animating);
    drag(540, 580, 600, 580);
    letGo(17);
    EXPECT_DOUBLE_EQ(px->data().get<double>(), 50);
    EXPECT_DOUBLE_EQ(entity->state["x"].get<double>(), 540);
}

} // namespace
