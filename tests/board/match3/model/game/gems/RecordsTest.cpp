/*
 * Checks the records that say why a gem died and how its successor appears. Death records refer to
 * gems through weak pointers, because a gem owns its own death record and a strong reference back
 * would keep both alive. Spawn records do hold their gem, so a gem with a spawn record forms a
 * cycle that has to be broken elsewhere.
 */
#include "board/BoardTestSupport.h"
#include "match3/model/game/gems/deaths/DeathBoosterReplace.h"
#include "match3/model/game/gems/deaths/DeathByNeighbour.h"
#include "match3/model/game/gems/deaths/DeathCombinedBy.h"
#include "match3/model/game/gems/deaths/DeathPowerLine.h"
#include "match3/model/game/gems/spawns/SpawnAndKill.h"
#include "match3/model/game/gems/spawns/SpawnFromBooster.h"

#include <gtest/gtest.h>

namespace {

using board_test::colourGem;
using namespace match3;

TEST(RecordsTest, DeathTextNamesItsClassKillerAndRespawn) {
    auto gem = colourGem("red");
    auto killer = colourGem("blue");
    killer->x = 2;
    EXPECT_EQ(Death(*gem).toString(), "[Death killedBy=null respawn=null]");
    DeathPowerLine line(*gem, killer.get());
    EXPECT_EQ(line.toString(),
              "[DeathPowerLine killedBy=[Gem x=2 y=0 type=[Type null match=blue variant=blue]] respawn=null]");
    line.respawn = std::make_shared<SpawnAndKill>(colourGem("green"));
    // Compares just the tail of the text, from the respawn part on. A respawn is written by its
    // class name alone, without the gem it brings.
    EXPECT_EQ(line.toString().substr(line.toString().find(" respawn=")), " respawn=[SpawnAndKill]]");
    // The killer is not kept alive by the record.
    killer.reset();
    EXPECT_EQ(line.toString(), "[DeathPowerLine killedBy=null respawn=[SpawnAndKill]]");
}

TEST(RecordsTest, MatchDeathsReferenceTheirGemsWithoutOwningThem) {
    auto a = colourGem("red");
    auto b = colourGem("red");
    {
        auto death = std::make_shared<DeathCombinedBy>(*a, std::vector<Gem*>{a.get(), b.get()}, b.get());
        // From here the gem owns the record and the record lists that same gem among its matches.
        // When the local pointer goes at the end of the block, the gem is the record's one owner.
        a->death = death;
        ASSERT_EQ(death->matchingAll.size(), 2u);
        EXPECT_EQ(death->matchingAll[0].lock(), a);
        EXPECT_EQ(death->killedBy.lock(), b);
        EXPECT_TRUE(death->isObjectiveAllowed);
    }
    std::weak_ptr<Gem> watch = a;
    a.reset();
    // Expires only if neither the record's match list nor its killer holds a strong reference to
    // the gem.
    EXPECT_TRUE(watch.expired());
    // A null killer is allowed and leaves killedBy empty.
    DeathByNeighbour hit(*b, nullptr);
    EXPECT_TRUE(hit.killedBy.expired());
}

TEST(RecordsTest, BoosterReplacementSpawnsFromTheGemHoldingTheBooster) {
    auto victim = colourGem("red");
    auto powerGem = colourGem("yellow");

    // This booster belongs to no gem, so the replacement is a plain Spawn of the power gem with no
    // source.
    auto inventory = std::make_shared<BoosterBomb>();
    DeathBoosterReplace plain(*victim, inventory, powerGem);
    EXPECT_FALSE(plain.isObjectiveAllowed);
    ASSERT_NE(plain.respawn, nullptr);
    EXPECT_STREQ(plain.respawn->className(), "Spawn");
    EXPECT_EQ(plain.respawn->gem, powerGem);
    EXPECT_TRUE(plain.respawn->spawnedBy.expired());

    board_test::TestGemFactory factory;
    // The chest holds its booster through a property. The record follows that link back to the
    // chest, picks SpawnFromBooster and names the chest as the source.
    auto chest = factory.createChest("");
    DeathBoosterReplace fromChest(*victim, chest->booster->booster, powerGem);
    auto* spawn = dynamic_cast<SpawnFromBooster*>(fromChest.respawn.get());
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->spawnedBy.lock(), chest);
    EXPECT_EQ(spawn->booster, chest->booster->booster);
    EXPECT_EQ(fromChest.booster, chest->booster->booster);
}

TEST(RecordsTest, SpawningGemsDoNotLeakWithTheirBoard) {
    std::weak_ptr<Gem> watch;
    {
        auto grid = board_test::makeGrid(1, 1);
        auto gem = colourGem("red");
        watch = gem;
        board_test::place(*grid, gem, 0, 0);
        // The gem and its spawn record hold each other until the appearance ends.
        gem->spawn = std::make_shared<Spawn>(gem);
    }
    // The local gem pointer is destroyed before the grid, as it was declared later. What remains
    // is the cycle of gem and spawn record, so taking down the grid has to break it.
    EXPECT_TRUE(watch.expired());
}

} // namespace
