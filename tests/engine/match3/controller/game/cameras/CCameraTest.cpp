/*
 * Drives the camera controller over generated boards and checks which window of cells becomes the
 * grid's viewport. A scene joins a run harness to a fake board view that records pan targets and
 * hands back a tween. The test finishes that tween itself, so the paused stretch between the start
 * and the end of a pan can be observed. Goals are pushed into the game first, then a placement
 * runs, then the viewport and the recorded centres are compared. Other tests build single cameras
 * and ask them directly for their sections and for open work in a rectangle.
 */
#include "engine/EngineTestSupport.h"

#include "match3/controller/game/cameras/CCamera.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/IVGrid.h"
#include "match3/controller/game/seams/NullVGameTutorial.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/cameras/CameraDroppable.h"
#include "match3/model/game/cameras/CameraGem.h"
#include "match3/model/game/cameras/CameraHidden.h"
#include "match3/model/game/cameras/CameraLayer.h"
#include "match3/model/game/cameras/CameraLayerSpread.h"
#include "match3/model/game/cameras/CameraSections.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/objectives/ObjectiveDroppable.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/model/game/objectives/ObjectiveHidden.h"
#include "match3/model/game/objectives/ObjectiveLayerCollect.h"
#include "match3/model/game/objectives/ObjectiveLayerSpread.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/tween/Tween.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace match3;
using engine_test::RunHarness;
using orvane::Value;

namespace {

// A board of the size with no match on it, none of it red; `put` places gem templates by cell.
Value board(unsigned width, unsigned height, const std::vector<std::pair<std::pair<int, int>, Value>>& put = {}) {
    // Cells side by side differ by 1 and cells one above the other by 2, modulo 5, so equal
    // colours never touch along a row or a column. For example (0,0) is blue, (1,0) green and
    // (0,1) yellow.
    const char* colours[] = {"blue", "green", "yellow", "purple", "orange"};
    Value cells = Value::array();
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            cells.push_back(colours[(x + 2 * y) % 5]);
    // Cells are stored row by row, so (6, 18) on a board 9 wide replaces index 18 * 9 + 6 = 168.
    for (const auto& [at, gem] : put)
        cells[static_cast<std::size_t>(at.second) * width + at.first] = gem;
    return {{"size", {width, height}}, {"cells", cells}};
}

// The board view's grid: records each pan and hands back a tween the test finishes.
class PanGrid : public IVGrid {
public:
    std::vector<std::pair<double, double>> centres;
    // Shares ownership of the latest tween with the caller of centerAt, which lets a test end the
    // very pan the camera is waiting for.
    std::shared_ptr<rt::Tween> pan;
    std::shared_ptr<rt::Animatable> centerAt(double x, double y, double) override {
        // The duration is ignored, because the pan lasts until the test finishes it.
        centres.emplace_back(x, y);
        pan = orvane::TweenUtils::wait(1);
        return pan;
    }
};

class PanGame : public IVGame {
public:
    PanGrid grid;
    IVGrid& getVGrid() override { return grid; }
    std::unique_ptr<IFrameListener> createFrameListener(std::function<void(double)>) override { return nullptr; }
    std::shared_ptr<ITouchSource> createTouchSource() override { return nullptr; }
    IVGameTutorial& getTutorial() override { return tutorial; }
    NullVGameTutorial tutorial;
};

struct Scene {
    // The view is attached in the constructor body, after both members are initialised; in the
    // initialiser list it would not exist yet, since h is declared before it.
    explicit Scene(Value document) : h(std::move(document)) { h.run->vgame = view; }
    RunHarness h;
    std::shared_ptr<PanGame> view = std::make_shared<PanGame>();

    GridRect viewport() const { return h.grid().viewport; }
    CCamera& camera() const { return *h.run->ccamera; }
    // Adds an objective of the game's objectives; returns it.
    template <class O> O& goal(std::shared_ptr<Gem> gem) {
        // The game's list shares ownership, so the returned reference stays valid while the
        // objective is in that list, and a test can change its state between placements.
        auto objective = std::make_shared<O>(*h.run->game, std::move(gem));
        h.run->game->objectives.push_back(objective);
        return *objective;
    }
    // One placement; finishes the pan when there is one. Returns whether the run was paused meanwhile.
    bool place(bool first = false) {
        // Drops the pan of the previous placement. Without this, a placement that does not pan
        // would find the old tween and be treated as if it did.
        view->grid.pan.reset();
        // Left empty until the promise settles, which keeps "not resolved yet" apart from
        // "resolved with false".
        std::optional<bool> placed;
        (first ? camera().onStart() : camera().onIdle()).then([&](bool ok) { placed = ok; });
        h.loop.flush();
        // Has to be read before the pan is finished, as the run is expected to be unpaused once
        // the placement is done.
        const bool paused = h.run->paused;
        if (view->grid.pan) {
            EXPECT_FALSE(placed.has_value()) << "resolves only when the pan completes";
            view->grid.pan->finish();
            h.loop.flush();
        }
        // Fails both when the promise resolved with false and when it has not resolved, since an
        // empty optional is not equal to true.
        EXPECT_EQ(placed, true);
        EXPECT_FALSE(h.run->paused);
        return paused;
    }
    void setGem(int x, int y, const std::string& colour) {
        Gem* gem = h.gem(x, y);
        h.grid().removeGem(*gem);
        auto made = h.run->cgem->createNormal(colour, "");
        // addGem receives nothing but the gem, so its coordinates must be set before the call.
        made->x = x;
        made->y = y;
        h.grid().addGem(made);
    }
};

TEST(CCamera, ABoardLargerThanTheViewStartsAtItsBottomRightWindow) {
    // The window is at most 9 by 12 and is pushed to the far right and bottom: x = width - 9 and y
    // = height - 12, neither below 0. For 20 x 30 this gives 11 and 18, while 5 x 4 fits whole and
    // starts at 0, 0.
    const struct {
        unsigned width, height;
        GridRect viewport;
    } cases[] = {
        {9, 24, {0, 12, 9, 12}},   {9, 9, {0, 0, 9, 9}}, {12, 12, {3, 0, 9, 12}},
        {20, 30, {11, 18, 9, 12}}, {5, 4, {0, 0, 5, 4}},
    };
    for (const auto& c : cases) {
        RunHarness h(board(c.width, c.height));
        EXPECT_EQ(h.grid().viewport, c.viewport) << c.width << " x " << c.height;
    }
}

TEST(CCamera, EveryLevelGetsTheSixCamerasInOrder) {
    RunHarness h(board(9, 9));
    std::vector<std::string> types;
    for (const auto& camera : h.run->game->cameras)
        types.push_back(camera->type);
    // The order matters together with validity: the five cameras with a goal kind come first, and
    // the one with the empty type, valid even without goals, is last.
    EXPECT_EQ(types, (std::vector<std::string>{"drop", "layerSpread", "layer", "hidden", "gem", ""}));
    EXPECT_EQ(h.run->game->cameras[0]->toJSON(), Value("drop"));
    EXPECT_TRUE(h.run->game->cameras[5]->isValid());
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(h.run->game->cameras[i]->isValid()) << "no goal of its kind: " << i;
}

TEST(CameraSections, RunDownEachColumnOfSectionsCutAtTheEdges) {
    // The full height of one 9-wide column is listed before the next column starts. On 18 x 14 the
    // second row of sections is 14 - 12 = 2 cells high, and the list goes down the left column
    // before (9, 0).
    const struct {
        unsigned width, height;
        std::vector<GridRect> sections;
    } cases[] = {
        {9, 24, {{0, 0, 9, 12}, {0, 12, 9, 12}}},
        {12, 12, {{0, 0, 9, 12}, {9, 0, 3, 12}}},
        {18, 14, {{0, 0, 9, 12}, {0, 12, 9, 2}, {9, 0, 9, 12}, {9, 12, 9, 2}}},
        {9, 9, {{0, 0, 9, 9}}},
    };
    for (const auto& c : cases) {
        RunHarness h(board(c.width, c.height));
        CameraGem camera(*h.run->game);
        EXPECT_EQ(camera.sections, c.sections) << c.width << " x " << c.height;
    }
}

TEST(CCamera, TheGemCameraStaysOnItsSectionWhileItHasWorkThenMovesOn) {
    // 9 × 24 with red goals in both halves.
    Scene s(board(9, 24, {{{2, 3}, "red"}, {{6, 18}, "red"}}));
    s.goal<ObjectiveGem>(s.h.run->cgem->createNormal("red", ""));

    EXPECT_TRUE(s.place(true)) << "paused during the pan";
    EXPECT_EQ(s.viewport(), (GridRect{0, 0, 9, 12}));
    ASSERT_EQ(s.view->grid.centres.size(), 1u);
    // Centres are in cell units and lie in the middle of the window: 0 + 9 / 2 = 4.5 and 0 + 12 /
    // 2 = 6. For the lower half, y becomes 12 + 6 = 18.
    EXPECT_EQ(s.view->grid.centres[0], (std::pair<double, double>{4.5, 6}));

    EXPECT_FALSE(s.place()) << "still work in rows 0–11: no pan";
    EXPECT_EQ(s.view->grid.centres.size(), 1u);

    // Takes away the last red gem of the upper section, so the next placement has to look further
    // and finds (6, 18).
    s.setGem(2, 3, "blue");
    s.place();
    EXPECT_EQ(s.viewport(), (GridRect{0, 12, 9, 12}));
    EXPECT_EQ(s.view->grid.centres.back(), (std::pair<double, double>{4.5, 18}));

    s.setGem(6, 18, "blue");
    s.place();
    EXPECT_EQ(s.viewport(), (GridRect{0, 12, 9, 12})) << "no eligible gem anywhere: the view stays";
}

TEST(CCamera, AGoalOnlyInTheLowerHalfKeepsTheStartingWindow) {
    Scene s(board(9, 24, {{{6, 18}, "red"}}));
    s.goal<ObjectiveGem>(s.h.run->cgem->createNormal("red", ""));
    // The section with the goal equals the starting window, so nothing has to move: there is no
    // pan, hence no pause and no recorded centre.
    EXPECT_FALSE(s.place(true));
    EXPECT_EQ(s.viewport(), (GridRect{0, 12, 9, 12}));
    EXPECT_TRUE(s.view->grid.centres.empty());
}

TEST(CCamera, TheSecondSectionOfANarrowRemainderIsShownWidened) {
    Scene s(board(12, 12, {{{1, 1}, "red"}, {{10, 5}, "red"}}));
    s.goal<ObjectiveGem>(s.h.run->cgem->createNormal("red", ""));
    s.place(true);
    EXPECT_EQ(s.viewport(), (GridRect{0, 0, 9, 12}));
    s.setGem(1, 1, "blue");
    s.place();
    // The section itself is 3 columns wide. The window keeps its width of 9 and is shifted left
    // until its right edge meets the board's, at x = 12 - 9 = 3.
    EXPECT_EQ(s.viewport(), (GridRect{3, 0, 9, 12})) << "columns 9–11 shown as 3–11";
}

TEST(CCamera, TheDroppableCameraCentresOnTheLowestDroppableWithinTheBoard) {
    const Value drop = {{"gem", {{"type", "drop"}, {"match", "cyan"}}}};
    // The window's top is the droppable's row minus 6, held between 0 and 24 - 12 = 12. Row 20
    // gives 14, held to 12; row 5 gives -1, held to 0. With droppables in rows 9 and 14 the lower
    // one decides: 14 - 6 = 8.
    const struct {
        std::vector<std::pair<std::pair<int, int>, Value>> put;
        GridRect viewport;
    } cases[] = {
        {{{{3, 20}, drop}}, {0, 12, 9, 12}},
        {{{{8, 5}, drop}}, {0, 0, 9, 12}},
        {{{{8, 9}, drop}, {{1, 14}, drop}}, {0, 8, 9, 12}},
    };
    for (const auto& c : cases) {
        Scene s(board(9, 24, c.put));
        s.goal<ObjectiveDroppable>(s.h.run->cgem->createDroppable("cyan"));
        s.place(true);
        EXPECT_EQ(s.viewport(), c.viewport);
    }
}

TEST(CCamera, MetGoalsLeaveTheViewportWhereItIs) {
    Scene s(board(9, 24, {{{2, 3}, "red"}}));
    auto& goal = s.goal<ObjectiveGem>(s.h.run->cgem->createNormal("red", ""));
    // The red gem at (2, 3) lies outside the starting window, so an open goal would cause a pan;
    // staying put shows that the state alone stops it.
    goal.state = Objective::STATE_SUCCESS;
    EXPECT_FALSE(s.place(true));
    EXPECT_EQ(s.viewport(), (GridRect{0, 12, 9, 12}));
    goal.state = Objective::STATE_FAILURE;
    s.place();
    EXPECT_EQ(s.viewport(), (GridRect{0, 0, 9, 12})) << "a failed goal still counts as not in success";
}

TEST(CameraSections, LayerAndHiddenCamerasLookForWhatTheFirstOpenGoalNeeds) {
    RunHarness h(board(9, 24));
    Game& game = *h.run->game;
    Grid& grid = h.grid();
    const auto layerAt = [&](int x, int y, const std::string& match, bool alive = true) {
        auto layer = std::make_shared<Layer>("", match, 1);
        layer->isAlive = alive;
        grid.getCell(x, y)->setLayer(layer);
    };
    const GridRect upper{0, 0, 9, 12};
    const GridRect lower{0, 12, 9, 12};

    // A live blue layer only below; above, a red one and a dead blue one.
    auto blue = std::make_shared<ObjectiveLayerCollect>(game, std::make_shared<Layer>("", "blue", 1));
    CameraLayer layer(game);
    // Replaces the camera's source of objectives, so that it sees this one goal without the goal
    // being added to the game. The list holds raw pointers; the shared pointer in the test keeps
    // the objective alive.
    layer.objectives = [&] { return Camera::ObjectiveList{blue.get()}; };
    layerAt(1, 2, "red");
    layerAt(2, 2, "blue", false);
    layerAt(5, 20, "blue");
    EXPECT_TRUE(layer.isValid());
    EXPECT_FALSE(layer.hasObjectives(upper));
    EXPECT_TRUE(layer.hasObjectives(lower));
    blue->state = Objective::STATE_SUCCESS;
    EXPECT_FALSE(layer.isValid());

    // Every cell above covered by a live layer, one cell below bare.
    auto spread = std::make_shared<ObjectiveLayerSpread>(game, std::make_shared<Layer>("", "green", 1));
    CameraLayerSpread spreading(game);
    spreading.objectives = [&] { return Camera::ObjectiveList{spread.get()}; };
    // Also overwrites the layers placed for the previous check, the dead one included, which
    // leaves (7, 13) as the single bare cell of the board.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 9; ++x)
            if (x != 7 || y != 13)
                layerAt(x, y, "green");
    EXPECT_FALSE(spreading.hasObjectives(upper));
    EXPECT_TRUE(spreading.hasObjectives(lower));
    grid.getCell(7, 13)->isEnabled = false;
    EXPECT_FALSE(spreading.hasObjectives(lower)) << "a disabled cell takes no layer";

    // A live shape of the goal's type only below; above, another type and a revealed one.
    auto hidden = std::make_shared<ObjectiveHidden>(game, "gold");
    CameraHidden hiding(game);
    hiding.objectives = [&] { return Camera::ObjectiveList{hidden.get()}; };
    Hidden silver("silver"), revealed("gold"), gold("gold");
    revealed.isAlive = false;
    grid.getCell(0, 0)->hidden = &silver;
    grid.getCell(1, 0)->hidden = &revealed;
    grid.getCell(8, 23)->hidden = &gold;
    EXPECT_FALSE(hiding.hasObjectives(upper));
    EXPECT_TRUE(hiding.hasObjectives(lower));
    // The cells hold plain pointers to shapes that are locals of this test. Those are destroyed
    // before the harness, which is declared first, so the pointers are cleared while both still
    // exist.
    for (auto& cell : grid.cells)
        cell->hidden = nullptr;
}

} // namespace
