// Picking and selecting track entities with scripted touches on the zones layer: the pick and
// nearby distances, ties, the space pan, the rubber band and ctrl presses.
#include "editor/support/TrackEditorTest.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"

#include <gtest/gtest.h>

namespace {

using match3::VCEditorTrack;

class TrackPick : public editor_testing::TrackEditorTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startEditor()); }

    // Gives the ids in the order of the editor's own list of surrounding entities, so comparisons
    // with it depend on that order.
    std::vector<std::string> nearbyIds() {
        std::vector<std::string> out;
        for (const auto& view : editor().vsurroundingEntities)
            out.push_back(view->entity->id);
        return out;
    }
};

// A tree at (500, 600) is 100 high: its centre is (500, 550).
TEST_F(TrackPick, ThePickAndNearbyDistancesFromTheCentre) {
    // One press at a distance straight below the tree's centre, with what it should select and
    // what it should list as nearby.
    struct Case {
        double below;
        bool picked;
        bool nearby;
    };
    // The presses land at y 650, 670 and 710. Exactly 100 still picks, 120 is only nearby, and 160
    // is neither; a picked entity is listed as nearby too.
    for (const Case c : {Case{100, true, true}, Case{120, false, true}, Case{160, false, false}}) {
        SCOPED_TRACE(c.below);
        editor().unselectAllVEntities();
        place("tree#1", 500, 600);
        tap(500, 550 + c.below);
        EXPECT_EQ(selectedIds(), c.picked ? std::vector<std::string>{"tree#1"} : std::vector<std::string>{});
        EXPECT_EQ(nearbyIds(), c.nearby ? std::vector<std::string>{"tree#1"} : std::vector<std::string>{});
        editor().unselectAllVEntities();
        // The next case places the same id again, so the tree has to leave the zone first.
        track().removeEntity(zone->getEntity("tree#1"));
    }
}

TEST_F(TrackPick, AHitPictureIsPickedOnlyWhenNoneIsWithinTheDistance) {
    const std::string tall = "track\\images\\well";
    size(tall, 100, 300);
    place("well#1", 800, 600, 0, tall);
    size(tall, 100, 300);
    viewOf(zone->getEntity("well#1"))->applyState();
    // Centre (800, 450): 120 above the press, which lands on the picture.
    tap(800, 570);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"well#1"});

    // With a tree within 100 of the press, the tree wins.
    editor().unselectAllVEntities();
    // This tree's centre is (800, 670), exactly 100 from the press, while the well's is 120 away.
    // Distance is judged first, so the tree wins although the press still lands on the well's
    // picture.
    place("tree#1", 800, 720);
    tap(800, 570);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"tree#1"});
}

TEST_F(TrackPick, TheEarlierInZoneOrderWinsATie) {
    place("tree#1", 400, 600);
    place("tree#2", 600, 600);
    // Both centres are 100 away from this press, at x 400 and 600, so distance cannot decide and
    // the order in the zone does.
    tap(500, 550);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"tree#1"});
}

TEST_F(TrackPick, APressWhileSpaceIsHeldPicksNothingAndKeepsTheSelection) {
    place("tree#1", 400, 600);
    place("tree#2", 800, 600);
    tap(400, 550);
    keyDown(VCEditorTrack::KEY_SPACE);
    tap(800, 550);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"tree#1"});
    // Empty ground, far from both trees: with space held, this press does not clear the selection
    // either.
    tap(100, 100);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"tree#1"});
    keyUp(VCEditorTrack::KEY_SPACE);
}

TEST_F(TrackPick, AShiftBandAddsWhatItOverlapsTheSameDrawnEitherWay) {
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards);
        editor().unselectAllVEntities();
        // Loops over a copy, because removeEntity changes the zone's own list while the loop runs.
        for (const auto& entity : std::vector(zone->entities))
            track().removeEntity(entity);
        place("tree#1", 200, 600);
        place("tree#2", 600, 600);
        place("tree#3", 800, 600);
        // Shares its x with tree#2 but stands at y 1000, far below the band's lower edge at 650,
        // so a band that compared only x would wrongly add it.
        place("tree#4", 600, 1000);
        // Selected before shift goes down and outside the band: it must stay selected, which shows
        // that the band adds to the selection and does not replace it.
        tap(200, 550);
        hold(16);
        // Empty ground around tree#2 and tree#3 only.
        if (backwards)
            drag(900, 650, 500, 450);
        else
            drag(500, 450, 900, 650);
        letGo(16);
        EXPECT_EQ(selectedIds(), (std::vector<std::string>{"tree#1", "tree#2", "tree#3"}));
        // The band itself must be gone after the release.
        EXPECT_FALSE(editor().vselection);
    }
}

TEST_F(TrackPick, ACtrlPressOnAnUnselectedEntityKeepsTheSelectionAndMovesIt) {
    auto first = place("tree#1", 300, 600);
    auto other = place("tree#2", 700, 600);
    tap(300, 550);
    hold(17);
    // The drag starts on tree#2, yet its 100 to the right goes to the selected tree#1, from 300 to
    // 400, and tree#2 stays at 700.
    drag(700, 550, 800, 550);
    letGo(17);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"tree#1"});
    EXPECT_DOUBLE_EQ(first->state["x"].get<double>(), 400);
    EXPECT_DOUBLE_EQ(other->state["x"].get<double>(), 700);
}

} // namespace
