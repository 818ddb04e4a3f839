/*
 * Calls the gem types' hooks directly, with no running game: onDamaged and onDeath of the
 * generator and the box against a stub run, and attach of the multi-cell type on a small grid. The
 * stub run serves the hooks' requests for random numbers, copies and kills, and lists the kills,
 * so a test can read off the victims and the replacement carried by their deaths. The generator's
 * hooks go in pairs: onDamaged counts the hit, then onDeath acts on the count.
 */
#include "board/BoardTestSupport.h"
#include "match3/model/game/gems/deaths/DeathReplacedBy.h"
#include "match3/model/game/gems/spawns/SpawnFromGenerator.h"
#include "match3/model/game/gems/types/BoardRun.h"

#include <gtest/gtest.h>

namespace {

using board_test::colourGem;
using board_test::makeGrid;
using board_test::place;
using match3::Gem;
using orvane::Value;

// The run as the generator sees it: a seeded stream, copies made from templates, and hits
// recorded rather than resolved.
class RecordingRun : public match3::BoardRun {
public:
    // The fixed seed makes the draws repeat from run to run; a test that wants other orders
    // reseeds it.
    rt::Random stream{3};
    board_test::TestGemFactory factory;
    // Victims are held by address, so read the list while the grid that holds the gems is still
    // alive.
    std::vector<std::pair<Gem*, std::shared_ptr<match3::Death>>> kills;

    rt::Random& random() override { return stream; }
    std::shared_ptr<Gem> clone(const Gem& gem) override {
        // A gem with generation data is rebuilt from that; without it, the type's own JSON serves
        // as the template.
        return factory.createGemFromTemplate(gem.generationData.is_null() ? gem.type->toJSON(gem) : gem.generationData);
    }
    bool kill(Gem& gem, std::shared_ptr<match3::Death> death) override {
        // The kill is reported as done although the gem itself is left untouched.
        kills.emplace_back(&gem, std::move(death));
        return true;
    }
};

TEST(TypeHooksTest, GeneratorConvertsOrdinaryGemsOnEveryThirdHit) {
    RecordingRun run;
    auto grid = makeGrid(4, 1);
    // The template gives neither an interval nor an amount, so the conversion on the third hit
    // rests on defaults.
    auto generator = run.factory.createGemFromTemplate(
        Value::parse(R"({"type":"generator","generation":{"gem":{"type":"box","lives":2}}})"));
    auto& kind = dynamic_cast<match3::TypeGenerator&>(*generator->type);
    place(*grid, generator, 0, 0);
    auto red = colourGem("red");
    auto blue = colourGem("blue");
    place(*grid, red, 1, 0);
    place(*grid, blue, 2, 0);
    // The box shares the row with the two coloured gems but must not turn up among the victims.
    place(*grid, run.factory.createGemFromTemplate(Value::parse(R"({"type":"box"})")), 3, 0);

    for (int hit = 1; hit <= 2; ++hit) {
        kind.onDamaged(run, *generator);
        kind.onDeath(run, *generator);
        EXPECT_EQ(kind.counter, hit);
    }
    EXPECT_TRUE(run.kills.empty());

    kind.onDamaged(run, *generator);
    kind.onDeath(run, *generator);
    EXPECT_EQ(kind.counter, 0);
    ASSERT_EQ(run.kills.size(), 2u);
    // A set, since the order of the kills depends on the shuffle.
    std::set<Gem*> victims;
    for (auto& [victim, death] : run.kills) {
        victims.insert(victim);
        auto* replaced = dynamic_cast<match3::DeathReplacedBy*>(death.get());
        ASSERT_NE(replaced, nullptr);
        EXPECT_EQ(replaced->gem, victim);
        // The generator is referred to weakly, so lock() has to find it still alive here.
        EXPECT_EQ(replaced->replacedBy.lock(), generator);
        auto* spawn = dynamic_cast<match3::SpawnFromGenerator*>(replaced->respawn.get());
        ASSERT_NE(spawn, nullptr);
        // One copy serves both sides: the gem named by the death is the very object the spawn
        // brings in.
        EXPECT_EQ(spawn->gem, replaced->replacedWith);
        EXPECT_EQ(spawn->spawnedBy.lock(), generator);
        EXPECT_EQ(spawn->gem->type->toJSON(*spawn->gem), Value::parse(R"({"type":"box","lives":2})"));
    }
    EXPECT_EQ(victims, (std::set<Gem*>{red.get(), blue.get()}));
}

TEST(TypeHooksTest, GeneratorTakesAtMostItsAmountInShuffledOrder) {
    std::set<std::vector<double>> orders; // the columns of the victims, in kill order
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        RecordingRun run;
        run.stream.seed(seed);
        auto grid = makeGrid(6, 1);
        auto generator = run.factory.createGenerator(colourGem("red"), "", 2, 1);
        place(*grid, generator, 0, 0);
        for (int x = 1; x < 6; ++x)
            place(*grid, colourGem("green"), x, 0);
        auto& kind = dynamic_cast<match3::TypeGenerator&>(*generator->type);
        kind.counter = -4; // a negative count starts again from 0
        kind.onDamaged(run, *generator);
        // The count of -4 is taken as 0 and then raised by this hit, which gives 1 and not -3.
        EXPECT_EQ(kind.counter, 1);
        kind.onDeath(run, *generator);
        // Five green gems stand ready, yet a single hit takes two of them, the amount given to the
        // generator.
        ASSERT_EQ(run.kills.size(), 2u);
        orders.insert({run.kills[0].first->x, run.kills[1].first->x});
    }
    // Picking from left to right would leave the single entry {1, 2}, whatever the seed.
    EXPECT_GT(orders.size(), 1u);
}

TEST(TypeHooksTest, OtherKindsHooksDoNothing) {
    RecordingRun run;
    auto box = run.factory.createBox(2, "");
    box->type->onDamaged(run, *box);
    box->type->onDeath(run, *box);
    EXPECT_TRUE(run.kills.empty());
    EXPECT_FALSE(box->type->hasOnDamagedBehavior || box->type->hasOnDeathBehavior);
}

TEST(TypeHooksTest, MultiCellAttachesItsInvisibleCells) {
    board_test::TestGemFactory factory;
    auto grid = makeGrid(3, 3);
    auto block = factory.createGemFromTemplate(Value::parse(R"({"type":"multicell","size":[2,2]})"));
    place(*grid, block, 1, 1);
    std::vector<std::shared_ptr<Gem>> invisible;
    // A 2 by 2 block at (1, 1) covers these three cells besides its own, and each must hold an
    // invisible gem before attach runs.
    for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {2, 2}}) {
        invisible.push_back(factory.createInvisible());
        place(*grid, invisible.back(), x, y);
    }
    auto& kind = dynamic_cast<match3::TypeMultiCell&>(*block->type);
    kind.attach(*block, *grid);
    ASSERT_EQ(block->slaves.size(), 3u);
    // The slaves are listed row by row, the order in which the cells were filled above.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(block->slaves[i], invisible[i].get());
        EXPECT_EQ(invisible[i]->master, block.get());
    }
}

TEST(TypeHooksTest, MultiCellOverOtherGemsFailsAndLinksNothing) {
    board_test::TestGemFactory factory;
    // On the board a red gem sits at (1, 0), where an invisible one is needed; off it, the block
    // at x = 2 would reach column 3 of a grid three wide.
    for (bool offBoard : {false, true}) {
        auto grid = makeGrid(3, 2);
        auto block = factory.createGemFromTemplate(Value::parse(R"({"type":"multicell","size":[2,2]})"));
        place(*grid, block, offBoard ? 2 : 0, 0);
        auto below = factory.createInvisible();
        // This cell is filled correctly in both cases, so a link left over from a failed attach
        // would show on it.
        place(*grid, below, offBoard ? 2 : 0, 1);
        if (!offBoard)
            place(*grid, colourGem("red"), 1, 0);
        try {
            dynamic_cast<match3::TypeMultiCell&>(*block->type).attach(*block, *grid);
            FAIL();
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Problem Multicell");
        }
        EXPECT_EQ(below->master, nullptr);
        EXPECT_TRUE(block->slaves.empty());
    }
}

} // namespace
