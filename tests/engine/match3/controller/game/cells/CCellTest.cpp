/*
 * Checks what happens to a cell's layer, hidden shape and walls when the gem on it dies, using
 * small one-row boards read from JSON. Tests mostly kill gems through the gem controller and then
 * look at the cells and at a shared log, whose entries give the order of the visible effects. A
 * few call the cell controller directly for wall hits, layer placement and gem lookup.
 */
#include "engine/match3/controller/game/properties/PowerTestSupport.h"

#include "match3/controller/game/cells/CCell.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LayerSpreader.h"
#include "match3/model/game/gems/deaths/Death.h"

#include <gtest/gtest.h>

namespace {

using namespace power_test;

class CCellTest : public ::testing::Test {
protected:
    // Hands the fixture's log to the board by address. The log is a fixture member and so outlives
    // the levels, which are locals of the tests.
    std::unique_ptr<LevelRun> read(unsigned width, Value cells, Value extra = Value::object()) {
        return readBoard(width, std::move(cells), std::move(extra), &log);
    }
    // Kills the gem standing on the cell with a plain death.
    static void killAt(LevelRun& level, int x, int y, bool objectiveAllowed = true) {
        Gem& gem = level.gem(x, y);
        auto death = plainDeath(gem);
        // Must be set before the death is moved into kill, as the local pointer gives it up there.
        death->isObjectiveAllowed = objectiveAllowed;
        level.cgem().kill(gem, std::move(death));
    }

    testing_support::ManualLoop loop;
    Log log;
};

TEST_F(CCellTest, ALayerIsPeeledThenKilledByTheGemsDyingOnIt) {
    auto level = read(2, {{{"layer", {{"lives", 2}}}, {"gem", "red"}}, "blue"});
    // Copies the shared pointer, so the later checks follow this same layer even if the cell lets
    // go of it.
    auto layer = level->cell(0, 0).layer;
    // A death that replaces the gem for a booster leaves the layer alone.
    level->cell(0, 0).gem->setLives(3);
    killAt(*level, 0, 0, false);
    level->cell(0, 0).gem->setLives(1);
    killAt(*level, 0, 0, false);
    EXPECT_EQ(layer->lives, 2u);
    EXPECT_TRUE(log.empty());

    // The hit before this one took the gem's last life and emptied the cell, so a new gem is
    // needed for the next death. The same holds after each further kill.
    level->cgem().spawn(level->cgem().createNormal("red", ""), nullptr, 0, 0);
    killAt(*level, 0, 0);
    EXPECT_EQ(layer->lives, 1u);
    EXPECT_TRUE(layer->isAlive);
    level->cgem().spawn(level->cgem().createNormal("red", ""), nullptr, 0, 0);
    killAt(*level, 0, 0);
    EXPECT_EQ(layer->lives, 0u);
    EXPECT_FALSE(layer->isAlive);
    // A dead layer takes no more damage and plays nothing.
    level->cgem().spawn(level->cgem().createNormal("red", ""), nullptr, 0, 0);
    killAt(*level, 0, 0);
    // Three allowed deaths give two entries: 2 to 1 is a peel, 1 to 0 is the layer's death, and
    // the third hit finds it dead.
    EXPECT_EQ(log, (Log{"peel 0,0", "layerDeath 0,0"}));
}

TEST_F(CCellTest, AHiddenShapeIsUncoveredWhenTheLastLayerOnItDies) {
    // The shape's rectangle is 2 by 1 from (0, 0), so it lies under both layered cells and needs
    // both layers gone.
    Value objectives = {{{"type", "hidden"},
                         {"quantity", 1},
                         {"hidden", {{"type", "bone"}, {"shapes", {{{"ref", {0, 0}}, {"rect", {2, 1}}}}}}}}};
    auto level =
        read(3, {{{"layer", Value::object()}, {"gem", "red"}}, {{"layer", Value::object()}, {"gem", "blue"}}, "green"},
             {{"objectives", objectives}});
    match3::Hidden* shape = level->cell(0, 0).hidden;
    ASSERT_NE(shape, nullptr);
    killAt(*level, 0, 0);
    EXPECT_TRUE(shape->isAlive);
    killAt(*level, 1, 0);
    EXPECT_FALSE(shape->isAlive);
    // The shape's death comes after the layer's and is logged at (1, 0), the cell whose layer went
    // last.
    EXPECT_EQ(log, (Log{"layerDeath 0,0", "layerDeath 1,0", "hiddenDeath 1,0"}));
}

TEST_F(CCellTest, AGemDyingInASpreaderBeamLaysItsLayerOnBareCellsOnly) {
    // The line stands on a spreader layer; (3, 0) already has a plain layer.
    Value cells = {"red",
                   {{"layer", {{"type", "spreader"}}}, {"gem", {{"type", "powerful"}, {"power", "h"}}}},
                   "blue",
                   {{"layer", Value::object()}, {"gem", "green"}}};
    auto level = read(4, std::move(cells));
    // The power "h" acts along the row, so the gems at 0, 2 and 3 die in its beam and their cells
    // are candidates for the spreading layer.
    fire(*level, 1, 0);
    ASSERT_TRUE(level->cell(0, 0).layer);
    EXPECT_TRUE(level->cell(0, 0).layer->isSpreader);
    EXPECT_TRUE(level->cell(2, 0).layer && level->cell(2, 0).layer->isSpreader);
    EXPECT_FALSE(level->cell(3, 0).layer->isSpreader);
    // Each cell has a layer of its own.
    EXPECT_NE(level->cell(0, 0).layer, level->cell(1, 0).layer);
    EXPECT_EQ(level->cell(0, 0).layer->cell, &level->cell(0, 0));
}

TEST_F(CCellTest, AWallAtNoLivesGoesWhenAGemDiesBesideIt) {
    Value walls = {{{"cells", {0, 0, 1, 0}}, {"lives", 2}}, {{"cells", {1, 0, 2, 0}}, {"lives", 1}}};
    auto level = read(3, {"red", "blue", "green"}, {{"walls", walls}});
    match3::CCell& ccell = *level->run->ccell;
    // One hit takes the first wall from 2 lives to 1. The second wall is hit twice with a single
    // life: it stays at 0, which matters because the counter is unsigned and would wrap.
    ccell.killWall(*level->grid().getWall(0, 0, 1, 0));
    ccell.killWall(*level->grid().getWall(1, 0, 2, 0));
    ccell.killWall(*level->grid().getWall(1, 0, 2, 0));
    EXPECT_EQ(level->grid().getWall(0, 0, 1, 0)->lives, 1u);
    EXPECT_EQ(level->grid().getWall(1, 0, 2, 0)->lives, 0u);
    // The wall at 0 stays until a gem in one of its cells dies.
    EXPECT_EQ(level->grid().walls.size(), 2u);
    // The gem at (2, 0) borders the spent wall, so that wall goes. The other wall still has a life
    // and remains.
    killAt(*level, 2, 0);
    ASSERT_EQ(level->grid().walls.size(), 1u);
    EXPECT_EQ(level->grid().getWall(1, 0, 2, 0), nullptr);
    // The wall has to vanish from the cell's own side as well as from the grid's list, and the
    // paths are marked invalid because gems may now pass.
    EXPECT_EQ(level->cell(1, 0).wall(match3::Cell::WALLS_EAST), nullptr);
    EXPECT_FALSE(level->grid().isPathValid);
    EXPECT_EQ(log, (Log{"wallBreak 1,0"}));
}

TEST_F(CCellTest, AddLayerPutsACopyInPlaceOfTheCellsLayer) {
    auto level = read(2, {{{"layer", {{"lives", 3}}}, {"gem", "red"}}, "blue"});
    match3::LayerSpreader spreader("purple");
    level->run->ccell->addLayer(level->cell(0, 0), spreader);
    const auto& layer = level->cell(0, 0).layer;
    ASSERT_TRUE(layer);
    // The spreader is a local of the test, so the cell must own a separate object; the copy keeps
    // the spreader flag and the match.
    EXPECT_NE(layer.get(), &spreader);
    EXPECT_TRUE(layer->isSpreader);
    EXPECT_EQ(layer->match, "purple");
    EXPECT_EQ(log, (Log{"layerAdd 0,0"}));
}

TEST_F(CCellTest, GemsOnCellsSkipEmptyCells) {
    auto level = read(3, {"red", Value::object(), "blue"});
    const auto gems = level->run->ccell->getGemsOnCells({&level->cell(2, 0), &level->cell(1, 0), &level->cell(0, 0)});
    // The result follows the order of the cells asked for, not their order on the board, and the
    // empty cell leaves no null behind.
    EXPECT_EQ(gems, (std::vector<Gem*>{&level->gem(2, 0), &level->gem(0, 0)}));
}

} // namespace
