// The zone view: its tile count and placement, the depth comparator's cases, the stable sort that
// ends with any comparator, and the entity layer in depth order with refused duplicates.
#include "match3/view/story/track/VTrackZone.h"

#include "match3/controller/assets/CAssets.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/DepthSort.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "orvane/scene/display/Image.h"
#include "storyview/support/TrackViewTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using match3::VTrackEntity;
using match3::VTrackZone;
using storyview_test::TrackViewTest;

// Fixture for zone views. Some tests use whole tracks, while the comparator's test uses bare
// entity views that carry nothing but numbers.
class TrackZoneView : public TrackViewTest {
protected:
    // A view of the depth order's numbers alone: ground position, box, layer and tip.
    struct Box {
        int x, y;
        unsigned w, h;
        // Wider than the view's own field, so a case can write -1 as it would stand in a state;
        // the cast in view() turns it into 4294967295.
        std::int64_t layer = 0;
        double tipX = 0, tipY = 0;
    };
    // The view gets neither entity nor display, so the comparator can be tried on numbers that no
    // state or texture had to produce.
    std::shared_ptr<VTrackEntity> view(const Box& b) {
        auto v = std::make_shared<VTrackEntity>(app.get());
        v->x = b.x;
        v->y = b.y;
        v->scaledWidth = b.w;
        v->scaledHeight = b.h;
        // Widened before the multiplication, so the product of two large sides doesn't wrap at 32
        // bits.
        v->area = static_cast<std::uint64_t>(b.w) * b.h;
        v->layer = static_cast<std::uint32_t>(b.layer);
        v->tipX = b.tipX;
        v->tipY = b.tipY;
        return v;
    }
};

// The counts equal the height divided by 1434.375, rounded up: 1434 needs one tile, 1435 a second,
// and 2880 gives 2.008 and so three. Height 0 has none, and the largest unsigned height shows that
// the rounding doesn't wrap. From the second tile on, the place is 1440 × index - 5.625.
TEST(TrackZoneTiles, TheHeightGivesTheTileCountAndEveryTileAfterTheFirstOverlapsByThePadding) {
    for (const auto& [height, tiles] : std::vector<std::pair<unsigned, unsigned>>{
             {0, 0}, {1, 1}, {1024, 1}, {1434, 1}, {1435, 2}, {1440, 2}, {2880, 3}, {4294967295u, 2994313}})
        EXPECT_EQ(VTrackZone::getNbTiles(height), tiles) << height;
    EXPECT_DOUBLE_EQ(VTrackZone::tileY(0), 0);
    EXPECT_DOUBLE_EQ(VTrackZone::tileY(1), 1434.375);
    EXPECT_DOUBLE_EQ(VTrackZone::tileY(2), 2874.375);
    EXPECT_DOUBLE_EQ(VTrackZone::tileY(3), 4314.375);
}

TEST_F(TrackZoneView, TheDepthComparatorOrdersByLayerThenByTheIsometricFrontEdges) {
    struct Case {
        const char* what;
        Box a, b;
        // -1 puts a behind b, 1 puts it in front and 0 leaves the pair without an order. The exact
        // values are compared, not just their signs.
        int expected;
    };
    // Several pairs appear in both orders, since swapping the arguments must flip the sign. Layer
    // -1 must sort behind 0 although it is stored as the largest unsigned number. The last two
    // cases differ only in the sign of tipX, which alone turns the order round.
    const Case cases[] = {
        {"layer 1 in front of 0 wherever it stands", {500, 2000, 200, 200, 0}, {500, 100, 200, 200, 1}, -1},
        {"layer 0 behind 1, reversed", {500, 100, 200, 200, 1}, {500, 2000, 200, 200, 0}, 1},
        {"layer -1 behind 0", {500, 2000, 200, 200, -1}, {500, 100, 200, 200, 0}, -1},
        {"equal areas: the lower one in front", {500, 1000, 200, 200}, {600, 960, 200, 200}, 1},
        {"equal areas, reversed", {600, 960, 200, 200}, {500, 1000, 200, 200}, -1},
        {"the raised tip puts the other in front", {500, 1000, 200, 200, 0, 0, -100}, {600, 960, 200, 200}, -1},
        {"the raised tip, reversed", {600, 960, 200, 200}, {500, 1000, 200, 200, 0, 0, -100}, 1},
        {"no horizontal overlap: by y", {200, 900, 200, 200}, {800, 1000, 200, 200}, -1},
        {"no horizontal overlap, reversed", {800, 1000, 200, 200}, {200, 900, 200, 200}, 1},
        {"the reference's top below the other's ground: by y", {500, 1300, 300, 100}, {520, 1100, 100, 100}, 1},
        {"equal y, no overlap: no order", {200, 1000, 300, 200}, {800, 1000, 100, 200}, 0},
        {"a flipped tip of 40 counts as -40", {500, 1000, 200, 200, 0, -40}, {560, 960, 100, 100}, -1},
        {"the same tip unflipped", {500, 1000, 200, 200, 0, 40}, {560, 960, 100, 100}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VTrackZone::compareDepth(*view(c.a), *view(c.b)), c.expected) << c.what;
}

TEST(TrackZoneSort, TheSortIsStableAndEndsInsideTheListWhateverTheComparatorSays) {
    std::vector<std::pair<int, int>> items;
    // The second number records the original place, so comparing whole pairs also checks that
    // equal keys keep their order.
    for (int i = 0; i < 50; ++i)
        items.emplace_back(i % 5, i);
    std::vector<std::pair<int, int>> scratch;
    auto expected = items;
    std::stable_sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.first < b.first; });
    match3::DepthSort::sort(items, scratch, [](auto a, auto b) { return a.first - b.first; });
    EXPECT_EQ(items, expected);

    // The fixed seed gives the same answers on every run, so a failing length can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> answer(-1, 1);
    // Lengths from 0 to 200 take in the empty list and the single element, where there is nothing
    // to compare.
    for (std::size_t n = 0; n <= 200; ++n) {
        std::vector<std::size_t> list(n);
        std::iota(list.begin(), list.end(), 0);
        std::vector<std::size_t> buffer;
        // The answer ignores both elements and may contradict itself. std::sort has undefined
        // behaviour with such a comparator; this sort must still finish and neither lose nor
        // double an element.
        match3::DepthSort::sort(list, buffer, [&](std::size_t, std::size_t) { return answer(random); });
        std::sort(list.begin(), list.end());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(list[i], i) << "every element once, for " << n;
    }
}

TEST_F(TrackZoneView, TheEntityLayerFollowsTheDepthOrderAndAReplacementStandsInFrontUntilTheNextSort) {
    auto shown = zone("1", 2048);
    auto track = trackView(trackOf({shown}));
    auto& vzone = *track->vzones.front();
    // These entities join the zone after the track view was set up, so each view is made by hand
    // below, in an order that differs from the depth order on purpose.
    auto back = entity(*shown, "back", {{"file", "track\\images\\a"}, {"x", 300}, {"y", 600}});
    auto front = entity(*shown, "front", {{"file", "track\\images\\a"}, {"x", 320}, {"y", 900}});
    auto below = entity(*shown, "below", {{"file", "track\\images\\a"}, {"x", 310}, {"y", 1200}, {"l", -1}});
    auto vfront = imageView(vzone, front, texture(100, 100), asset(100, 100));
    auto vbelow = imageView(vzone, below, texture(100, 100), asset(100, 100));
    auto vback = imageView(vzone, back, texture(100, 100), asset(100, 100));
    EXPECT_EQ(vbelow->layer, 4294967295u);
    // Lists ids from back to front, as the display list draws them, by mapping each display back
    // to its entity view.
    const auto order = [&vzone] {
        std::vector<std::string> ids;
        for (const auto& child : vzone.vlayerEntities->children())
            ids.push_back(vzone.getVEntityByDisplay(child.get())->entity->id);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"front", "below", "back"})) << "added in front, not sorted";
    vzone.updateZ();
    // "below" stands lowest on the ground, at y 1200, but its layer -1 sends it behind the others;
    // these two then follow their y, 600 before 900.
    EXPECT_EQ(order(), (std::vector<std::string>{"below", "back", "front"}));
    // The result follows the order of the question, not the depth order.
    EXPECT_EQ(vzone.getVEntities({front, back}), (std::vector<std::shared_ptr<VTrackEntity>>{vfront, vback}));

    try {
        vzone.addEntity(back);
        ADD_FAILURE() << "a second view of one id";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Entity back already in scene");
    }
    vzone.removeVEntity(vback);
    EXPECT_EQ(vzone.getVEntity("back"), nullptr);
    EXPECT_EQ(vzone.getVEntityByDisplay(vback->display.get()), nullptr);
    // Removing the view left the entity itself in place, so a new view of the same id is accepted.
    // It goes on top of the list, in front of "front", until updateZ() sorts it back.
    imageView(vzone, back, texture(100, 100), asset(100, 100));
    EXPECT_EQ(order(), (std::vector<std::string>{"below", "front", "back"}));
    vzone.updateZ();
    EXPECT_EQ(order(), (std::vector<std::string>{"below", "back", "front"}));
}

TEST_F(TrackZoneView, TheTilesStandAtTheirPlacesAndATileThatDidNotLoadLeavesItsPlaceEmpty) {
    // Zone "1" has three tiles in the asset pack; zone "9" has none.
    auto painted = zone("1", 2880);
    auto bare = zone("9", 1440);
    bool loaded = false;
    // The pictures are loaded before the track view exists, so they are at hand when the zone
    // views set up their tiles. The wait below is capped at 400 × 0.005 = 2 seconds.
    app->cassets->loadTrackZoneBackgrounds(*painted).then([&loaded] { loaded = true; });
    for (int i = 0; i < 400 && !loaded; ++i)
        run(0.005);
    ASSERT_TRUE(loaded);
    auto track = trackView(trackOf({painted, bare}));
    auto& tiles = track->getVTrackZone("1")->vbackgrounds;
    ASSERT_EQ(tiles.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_TRUE(tiles[i]);
        EXPECT_DOUBLE_EQ(tiles[i]->y(), VTrackZone::tileY(i));
        // The scale widens a picture of 1024 pixels to the zone's 1440: 1440 / 1024 = 1.40625.
        EXPECT_DOUBLE_EQ(tiles[i]->scaleX(), 1.40625);
    }
    const auto& empty = track->getVTrackZone("9")->vbackgrounds;
    // Height 1440 still gives two places. They stay in the list as null pointers, so an index
    // always means the same tile and code that walks the list must check each entry.
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_FALSE(empty[0]);
    EXPECT_FALSE(empty[1]);
}

} // namespace

namespace {

TEST_F(TrackZoneView, TheZonesChangeSignalResizesReappliesAndReSorts) {
    auto shown = zone("1", 2048);
    // Unlike in the ordering test, the entities are there before the track view, so its setup
    // makes their views.
    entity(*shown, "a", {{"file", "track\\images\\a"}, {"x", 300}, {"y", 600}});
    entity(*shown, "b", {{"file", "track\\images\\a"}, {"x", 320}, {"y", 900}});
    auto track = trackView(trackOf({shown}));
    auto& vzone = *track->vzones.front();
    ASSERT_EQ(vzone.ventities.size(), 2u) << "setup makes a view per entity";
    // The last child is drawn last and so stands in front.
    const auto front = [&vzone] {
        return vzone.getVEntityByDisplay(vzone.vlayerEntities->children().back().get())->entity->id;
    };
    EXPECT_EQ(front(), "b");
    // Both edits go straight into the model, past update() and applyChange(); the zone's signal
    // alone has to bring size, positions and order up to date. At y 1200 "a" passes "b" at 900.
    shown->height = 3000;
    shown->getEntity("a")->state["y"] = 1200;
    shown->signalChanged.dispatch();
    EXPECT_DOUBLE_EQ(vzone.h(), 3000);
    EXPECT_EQ(vzone.getVEntity("a")->y, 1200);
    EXPECT_EQ(front(), "a");
}

} // namespace
