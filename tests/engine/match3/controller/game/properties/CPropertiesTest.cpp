#include "engine/match3/controller/game/properties/PowerTestSupport.h"

#include "match3/controller/game/properties/CPropertiesMatch3.h"
#include "match3/model/game/gems/deaths/DeathPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/objectives/Objective.h"
#include "match3/model/game/triggers/TriggerSwap.h"
#include "orvane/log/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using namespace power_test;
using match3::Grid;

class CPropertiesTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
};

unsigned at(unsigned width, unsigned x, unsigned y) {
    return y * width + x;
}

TEST_F(CPropertiesTest, LinesAndCrossesClearTheirBeams) {
    struct Case {
        const char* name;
        Value power;
        const char* after;
    };
    // A 5 × 5 board with the power gem in the middle.
    const Case cases[] = {
        {"horizontal line", "h", "ooooo/ooooo/...../ooooo/ooooo"},
        {"vertical line", "v", "oo.oo/oo.oo/oo.oo/oo.oo/oo.oo"},
        {"straight cross", "+", "oo.oo/oo.oo/...../oo.oo/oo.oo"},
        {"diagonal cross", "x", ".ooo./o.o.o/oo.oo/o.o.o/.ooo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = readBoard(5, plainCells(5, 5, {{at(5, 2, 2), powerful(c.power)}}));
        fire(*level, 2, 2);
        EXPECT_EQ(board(level->grid()), c.after);
    }
}

TEST_F(CPropertiesTest, AWideCrossClearsThreeRowsAndColumnsAndSkipsWhatLiesOutside) {
    // The gem on the top row: the row above it is outside the board, the rest still fires.
    auto level = readBoard(7, plainCells(7, 5, {{at(7, 3, 0), powerful("+")}}));
    auto& power = dynamic_cast<match3::PropertyPowerCross&>(*level->gem(3, 0).power);
    power.rows = 3;
    fire(*level, 3, 0);
    EXPECT_EQ(board(level->grid()), "......./......./oo...oo/oo...oo/oo...oo");
}

TEST_F(CPropertiesTest, ABlockerIsHitAndStopsTheBeamOnItsSideOnly) {
    // Power blocker two cells left of a horizontal line on a row of seven.
    Value cells = plainCells(7, 3, {{at(7, 1, 1), {{"gem", {{"type", "blocker"}}}}}, {at(7, 3, 1), powerful("h")}});
    auto level = readBoard(7, std::move(cells));
    Gem& blocker = level->gem(1, 1);
    const auto keep = blocker.shared_from_this();
    auto line = level->gem(3, 1).power;
    fire(*level, 3, 1);
    EXPECT_EQ(board(level->grid()), "ooooooo/o....../ooooooo");
    EXPECT_FALSE(blocker.isAlive);
    // The blocker is listed among the victims; the gem behind it is not.
    bool listed = false;
    for (const auto& weak : line->affected)
        listed = listed || weak.lock().get() == &blocker;
    EXPECT_TRUE(listed);
    EXPECT_EQ(line->affected.size(), 5u);
}

TEST_F(CPropertiesTest, DroppablesAndChestsAreNeverHit) {
    Value cells = plainCells(5, 1,
                             {{0, {{"gem", {{"type", "drop"}, {"match", "cyan"}}}}},
                              {2, powerful("h")},
                              {4, {{"gem", {{"type", "chest"}}}}}});
    auto level = readBoard(5, std::move(cells));
    fire(*level, 2, 0);
    EXPECT_EQ(board(level->grid()), "o...o");
}

TEST_F(CPropertiesTest, StraightBeamsTakeALifeFromWallsTheyCrossAndDiagonalsDoNot) {
    // A wall of 2 lives between (3, 1) and (4, 1), crossed by the line from (1, 1).
    Value walls = {{{"cells", {3, 1, 4, 1}}, {"lives", 2}}};
    {
        auto level = readBoard(5, plainCells(5, 3, {{at(5, 1, 1), powerful("h")}}), {{"walls", walls}});
        fire(*level, 1, 1);
        ASSERT_EQ(level->grid().walls.size(), 1u);
        EXPECT_EQ(level->grid().walls[0]->lives, 1u);
        EXPECT_EQ(board(level->grid()), "ooooo/...../ooooo");
    }
    {
        // A diagonal cross through (3, 1) passes the same wall's cells without touching it.
        Value wallsBelow = {{{"cells", {3, 1, 3, 2}}, {"lives", 2}}};
        auto level = readBoard(5, plainCells(5, 3, {{at(5, 2, 0), powerful("x")}}), {{"walls", wallsBelow}});
        fire(*level, 2, 0);
        ASSERT_EQ(level->grid().walls.size(), 1u);
        EXPECT_EQ(level->grid().walls[0]->lives, 2u);
    }
}

TEST_F(CPropertiesTest, ZonesHitTheSquareWithoutItsCorners) {
    struct Case {
        unsigned radius;
        unsigned size;
        std::size_t hit;
    };
    const Case cases[] = {{2, 7, 20}, {4, 9, 68}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const unsigned mid = c.size / 2;
        Value zone = {{"gem", {{"type", "powerful"}, {"power", "z"}, {"radius", c.radius}}}};
        auto level = readBoard(c.size, plainCells(c.size, c.size, {{at(c.size, mid, mid), zone}}));
        auto power = level->gem(static_cast<int>(mid), static_cast<int>(mid)).power;
        fire(*level, static_cast<int>(mid), static_cast<int>(mid));
        EXPECT_EQ(power->affected.size(), c.hit);
        const int r = static_cast<int>(c.radius);
        const int m = static_cast<int>(mid);
        for (int dy = -r - 1; dy <= r + 1; ++dy)
            for (int dx = -r - 1; dx <= r + 1; ++dx) {
                if (level->grid().getCell(m + dx, m + dy) == nullptr)
                    continue;
                const bool inside =
                    std::abs(dx) <= r && std::abs(dy) <= r && dx * dx + dy * dy <= (c.radius + 0.5) * (c.radius + 0.5);
                EXPECT_EQ(level->grid().getGem(m + dx, m + dy) == nullptr, inside) << dx << "," << dy;
            }
    }
}

TEST_F(CPropertiesTest, AZoneTakesALifeFromTheWallsOfItsSquare) {
    // Walls at 2 cells (inside the square) and at 2.5 cells (outside) from the gem at (3, 3).
    Value walls = {{{"cells", {4, 1, 4, 2}}, {"lives", 2}}, {{"cells", {5, 3, 6, 3}}, {"lives", 2}}};
    auto level = readBoard(7, plainCells(7, 7, {{at(7, 3, 3), powerful("z")}}), {{"walls", walls}});
    fire(*level, 3, 3);
    ASSERT_EQ(level->grid().walls.size(), 2u);
    EXPECT_EQ(level->grid().getWall(4, 1, 4, 2)->lives, 1u);
    EXPECT_EQ(level->grid().getWall(5, 3, 6, 3)->lives, 2u);
}

// Counts the gems of each colour still on the board.
std::map<std::string, int> colours(const Grid& grid) {
    std::map<std::string, int> out;
    for (const auto& gem : grid.gems)
        if (!gem->power)
            ++out[gem->type->match];
    return out;
}

TEST_F(CPropertiesTest, AColourBombHitsItsColourOrEverything) {
    struct Case {
        const char* match;
        std::map<std::string, int> left;
    };
    // plainCells(4, 2): red blue green yellow / green yellow red blue, the bomb on (0, 0).
    const Case cases[] = {
        {"red", {{"blue", 2}, {"green", 2}, {"yellow", 2}}},
        {"all", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        auto level = readBoard(4, plainCells(4, 2, {{0, {{"gem", {{"type", "bomb"}}}}}}));
        auto& bomb = dynamic_cast<match3::PropertyPowerType&>(*level->gem(0, 0).power);
        bomb.match = c.match;
        fire(*level, 0, 0);
        EXPECT_EQ(colours(level->grid()), c.left);
    }
}

TEST_F(CPropertiesTest, AColourBombWithoutAColourTakesOneOfAnOrdinaryGem) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        auto level = readBoard(4, plainCells(4, 2, {{0, {{"gem", {{"type", "bomb"}}}}}}), {}, nullptr, seed);
        auto& bomb = dynamic_cast<match3::PropertyPowerType&>(*level->gem(0, 0).power);
        fire(*level, 0, 0);
        ASSERT_FALSE(bomb.match.empty());
        std::map<std::string, int> expected = {{"red", 1}, {"blue", 2}, {"green", 2}, {"yellow", 2}};
        expected.erase(bomb.match);
        EXPECT_EQ(colours(level->grid()), expected) << seed;
    }
    // No ordinary gem to take a colour from: a warning, nothing hit.
    Value cells = {{{"gem", {{"type", "bomb"}}}}, {{"gem", {{"type", "box"}, {"lives", 2}}}}};
    auto level = readBoard(2, std::move(cells));
    fire(*level, 0, 0);
    EXPECT_EQ(level->gem(1, 0).hp, 2);
    EXPECT_NE(orvane::Log::logs().find("usePowerType: no match"), std::string::npos);
}

TEST_F(CPropertiesTest, AColourBombCarryingALineTurnsEachVictimIntoALineThatGoesOff) {
    // Reds on (0, 0) and (2, 2) of a 3 × 3 board of blues; the bomb in the middle.
    Value cells = {"red", "blue", "blue", "blue", {{"gem", {{"type", "bomb"}}}}, "blue", "blue", "blue", "red"};
    auto level = readBoard(3, std::move(cells));
    auto& bomb = dynamic_cast<match3::PropertyPowerType&>(*level->gem(1, 1).power);
    bomb.match = "red";
    bomb.extra = std::make_shared<match3::PropertyPowerLine>(1, 0);
    fire(*level, 1, 1);
    EXPECT_EQ(bomb.affected.size(), 2u);
    // Each red became a horizontal line and cleared its row; the middle row keeps its blues.
    EXPECT_EQ(board(level->grid()), ".../o.o/...");
}

TEST_F(CPropertiesTest, AFlyWithNothingToAimAtOnlyBlastsItsNeighbours) {
    // A plus of gems around the fly; nothing else on the board.
    Value cells = {nullptr, "red",   nullptr,  "blue", powerful({{"powerType", "f"}}),
                   "green", nullptr, "yellow", nullptr};
    auto level = readBoard(3, std::move(cells));
    auto& fly = dynamic_cast<match3::PropertyPowerFly&>(*level->gem(1, 1).power);
    fire(*level, 1, 1);
    EXPECT_EQ(fly.affected.size(), 4u);
    EXPECT_TRUE(fly.targets.empty());
    EXPECT_TRUE(level->grid().gems.empty());
}

std::set<std::pair<int, int>> targetCells(const match3::PropertyPowerFly& fly, const std::vector<Gem*>& gems,
                                          const std::vector<std::pair<int, int>>& where) {
    std::set<std::pair<int, int>> out;
    for (const auto& weak : fly.targets)
        for (std::size_t i = 0; i < gems.size(); ++i)
            if (weak.lock().get() == gems[i])
                out.insert(where[i]);
    return out;
}

// An objective that weights the given cells by fixed amounts.
class FixedWeights : public match3::Objective {
public:
    FixedWeights(match3::Game& game, std::vector<std::pair<Cell*, unsigned>> weights)
        : Objective(game, "weights"), weights(std::move(weights)) {}
    void addObjectiveScores(const std::vector<Cell*>& cells, const Cell*) override {
        for (const auto& [cell, weight] : weights)
            if (std::find(cells.begin(), cells.end(), cell) != cells.end())
                cell->objectiveScore += weight;
    }
    std::vector<std::pair<Cell*, unsigned>> weights;
};

TEST_F(CPropertiesTest, FliesChooseTargetsByObjectiveScoreAndDifficulty) {
    // A 5 × 5 board, the fly in the corner; three scored cells far from it.
    const std::vector<std::pair<int, int>> scored = {{4, 4}, {2, 4}, {4, 2}};
    struct Case {
        double difficulty;
        unsigned quantity;
        // The targets among the scored cells: exactly the best one, or any one of them.
        bool bestOnly;
    };
    const Case cases[] = {{-1, 1, true}, {1, 1, false}, {-1, 3, false}};
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.difficulty << " q" << c.quantity << " seed " << seed);
            auto level =
                readBoard(5, plainCells(5, 5, {{0, powerful({{"powerType", "f"}})}}), {}, nullptr, seed, c.difficulty);
            auto& fly = dynamic_cast<match3::PropertyPowerFly&>(*level->gem(0, 0).power);
            fly.quantity = c.quantity;
            std::vector<Gem*> gems;
            std::vector<std::shared_ptr<Gem>> keep;
            const unsigned scores[] = {30, 20, 10};
            std::vector<std::pair<Cell*, unsigned>> weights;
            for (std::size_t i = 0; i < scored.size(); ++i) {
                weights.emplace_back(&level->cell(scored[i].first, scored[i].second), scores[i]);
                gems.push_back(&level->gem(scored[i].first, scored[i].second));
                keep.push_back(gems.back()->shared_from_this());
            }
            level->game->addObjective(std::make_shared<FixedWeights>(*level->game, std::move(weights)));
            fire(*level, 0, 0);
            ASSERT_EQ(fly.targets.size(), c.quantity);
            // Unscored targets are gone by now; their records still tell them apart.
            const std::set<std::weak_ptr<Gem>, std::owner_less<>> distinct(fly.targets.begin(), fly.targets.end());
            EXPECT_EQ(distinct.size(), c.quantity);
            const auto chosen = targetCells(fly, gems, scored);
            if (c.bestOnly) {
                EXPECT_EQ(chosen, (std::set<std::pair<int, int>>{{4, 4}}));
            } else if (c.quantity == 1) {
                EXPECT_EQ(chosen.size(), 1u);
            } else {
                // The first pick is the best; once the scored range is used up any cell may follow.
                EXPECT_TRUE(chosen.count({4, 4}));
            }
        }
}

TEST_F(CPropertiesTest, FliesDrawTheirTargetsFromTheRunsSeededStream) {
    // No scores: any cell but the fly's own may be drawn; the same seed draws the same ones.
    const auto draw = [](std::uint64_t seed) {
        auto level = readBoard(5, plainCells(5, 5, {{0, powerful({{"powerType", "f"}})}}), {}, nullptr, seed);
        auto& fly = dynamic_cast<match3::PropertyPowerFly&>(*level->gem(0, 0).power);
        fly.quantity = 3;
        fire(*level, 0, 0);
        return board(level->grid());
    };
    EXPECT_EQ(draw(11), draw(11));
    std::set<std::string> boards;
    for (std::uint64_t seed = 1; seed <= 8; ++seed)
        boards.insert(draw(seed));
    EXPECT_GT(boards.size(), 1u);
}

TEST_F(CPropertiesTest, AFlyCarryingAPowerGivesItToItsTarget) {
    // One target only: the gem at (2, 0), given a vertical line that clears its column.
    Value cells = {powerful({{"powerType", "f"}}), nullptr, "red", nullptr, nullptr, "blue", nullptr, nullptr, "green"};
    auto level = readBoard(3, std::move(cells));
    auto& fly = dynamic_cast<match3::PropertyPowerFly&>(*level->gem(0, 0).power);
    fly.extra = std::make_shared<match3::PropertyPowerLine>(0, 1);
    fire(*level, 0, 0);
    EXPECT_EQ(fly.targets.size(), 1u);
    EXPECT_EQ(board(level->grid()), ".../.../...");
}

TEST_F(CPropertiesTest, AnUnknownPropertyClassIsAProgrammingError) {
    auto level = readBoard(1, {"red"});
    match3::PropertyPower power("?", 1);
    try {
        level->run->cproperties->killProperty(power);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "killProperty: Unknown property class PropertyPower");
    }
}

class SwapProbe : public match3::CPropertiesMatch3 {
public:
    using CPropertiesMatch3::CPropertiesMatch3;
};

TEST_F(CPropertiesTest, SwapsAdaptTheirPowers) {
    Value cells = {{{"gem", {{"type", "bomb"}}}},
                   "red",
                   "blue",
                   powerful("h"),
                   "yellow",
                   powerful("h"),
                   powerful("h"),
                   powerful("h")};
    auto level = readBoard(4, std::move(cells));
    auto& edition = dynamic_cast<match3::CPropertiesMatch3&>(*level->run->cproperties);
    auto& bomb = dynamic_cast<match3::PropertyPowerType&>(*level->gem(0, 0).power);

    // A bomb takes the colour of a plain partner, whichever side it is on, also over its own.
    edition.processSwap(&level->gem(1, 0), &level->gem(0, 0));
    EXPECT_EQ(bomb.match, "red");
    edition.processSwap(&level->gem(0, 0), &level->gem(2, 0));
    EXPECT_EQ(bomb.match, "blue");
    // Onto a power gem or into an empty cell it keeps its colour.
    edition.processSwap(&level->gem(0, 0), &level->gem(3, 0));
    edition.processSwap(&level->gem(0, 0), nullptr);
    EXPECT_EQ(bomb.match, "blue");

    const auto line = [&](int x, int y) {
        auto& p = dynamic_cast<match3::PropertyPowerLine&>(*level->gem(x, y).power);
        return std::make_pair(p.dx, p.dy);
    };
    const std::pair<int, int> h{1, 0}, v{0, 1};
    // The edition keeps both directions.
    edition.processSwap(&level->gem(1, 1), &level->gem(2, 1));
    EXPECT_EQ(line(1, 1), h);
    EXPECT_EQ(line(2, 1), h);
    // The match-3 rules: in one column B turns horizontal and A vertical, else the other way.
    SwapProbe rules(*level->run);
    rules.processSwap(&level->gem(1, 1), &level->gem(2, 1));
    EXPECT_EQ(line(1, 1), h);
    EXPECT_EQ(line(2, 1), v);
    rules.processSwap(&level->gem(3, 0), &level->gem(3, 1));
    EXPECT_EQ(line(3, 0), v);
    EXPECT_EQ(line(3, 1), h);
}

TEST_F(CPropertiesTest, ALineOrCrossSetsOffTheSwappedPartnersPower) {
    // The line at (0, 0) was swapped with the zone at (0, 2), away from its beam.
    Value cells = plainCells(3, 3, {{0, powerful("h")}, {6, powerful("z")}});
    auto level = readBoard(3, std::move(cells));
    Gem& line = level->gem(0, 0);
    Gem& zone = level->gem(0, 2);
    line.triggerSwap->isTriggered = true;
    line.triggerSwap->swappedWith = &zone;
    fire(*level, 0, 0);
    EXPECT_EQ(board(level->grid()), ".../.../...");
}

} // namespace
