/*
 * Checks the state a gem carries by itself: its lives, its properties, its text and its place in
 * the viewport. setLives and hit keep hp, isMortal and isAlive in step, so the tests read all
 * three after a change. Properties are looked up by their type string and not by object.
 */
#include "match3/model/game/gems/Gem.h"

#include "board/BoardTestSupport.h"
#include "match3/model/game/gems/deaths/Death.h"

#include <gtest/gtest.h>

namespace {

using board_test::colourGem;
using match3::Gem;

TEST(GemTest, LivesDecideMortalityAndLife) {
    struct Row {
        int lives;
        bool mortal, alive;
    };
    // 99 and the negative numbers mean a gem that cannot be worn down, while 98 is still an
    // ordinary count. Zero is mortal but already dead.
    for (Row r : {Row{1, true, true}, Row{3, true, true}, Row{0, true, false}, Row{99, false, true},
                  Row{-1, false, true}, Row{-5, false, true}, Row{98, true, true}}) {
        Gem gem;
        gem.setLives(r.lives);
        EXPECT_EQ(gem.hp, r.lives);
        EXPECT_EQ(gem.isMortal, r.mortal) << r.lives;
        EXPECT_EQ(gem.isAlive, r.alive) << r.lives;
    }
}

TEST(GemTest, HitTakesALifeFromMortalGemsOnly) {
    Gem two;
    two.setLives(2);
    // hit returns whether the gem is still alive afterwards: going from 2 to 1 gives true, from 1
    // to 0 gives false. An immortal gem returns true and keeps its number.
    EXPECT_TRUE(two.hit());
    EXPECT_EQ(two.hp, 1);
    EXPECT_FALSE(two.hit());
    EXPECT_EQ(two.hp, 0);
    EXPECT_FALSE(two.isAlive);
    for (int lives : {99, -1}) {
        Gem immortal;
        immortal.setLives(lives);
        EXPECT_TRUE(immortal.hit());
        EXPECT_EQ(immortal.hp, lives);
        EXPECT_TRUE(immortal.isAlive);
    }
}

TEST(GemTest, PropertiesAreKeyedByType) {
    Gem gem;
    EXPECT_EQ(gem.getProperty("ticking"), nullptr);
    // Removing a property the gem does not have does nothing.
    gem.removeProperty(match3::PropertyTicking(3));
    auto first = std::make_shared<match3::PropertyTicking>(3);
    auto second = std::make_shared<match3::PropertyTicking>(5);
    gem.addProperty(first);
    gem.addProperty(std::make_shared<match3::Property>("mark"));
    gem.addProperty(second);
    ASSERT_EQ(gem.properties.size(), 2u);
    // The second countdown takes the place of the first instead of going to the end, so it still
    // stands before "mark".
    EXPECT_EQ(gem.properties.front(), second);
    EXPECT_EQ(gem.getProperty("ticking"), second.get());
    // Passing the replaced object removes the current one, because just the type is compared.
    gem.removeProperty(*first);
    gem.removeProperty(match3::Property("mark"));
    EXPECT_TRUE(gem.properties.empty());
}

TEST(GemTest, DistanceOrderAndText) {
    auto a = colourGem("red");
    auto b = colourGem("blue");
    a->x = 1;
    b->x = 4;
    b->y = 4.5;
    EXPECT_DOUBLE_EQ(a->distance(*b), std::hypot(3, 4.5));
    a->score = 20;
    b->score = 120;
    std::vector<Gem*> gems{a.get(), b.get()};
    // The comparison puts the higher score first, so 120 comes before 20.
    std::sort(gems.begin(), gems.end(), [](Gem* x, Gem* y) { return Gem::sortGemsByScore(*x, *y); });
    EXPECT_EQ(gems.front(), b.get());

    EXPECT_EQ(b->toString(), "[Gem type=[Type null match=blue variant=blue] x=4 y=4.5]");
    EXPECT_EQ(b->toStringSimple(), "[Gem x=4 y=4.5 type=[Type null match=blue variant=blue]]");
    b->death = std::make_shared<match3::Death>(*b);
    b->power = std::make_shared<match3::PropertyPowerZone>(2);
    // The death and power parts are added to the text once they are set. A zone that has hit
    // nothing yet reports affected=0.
    EXPECT_EQ(b->toString(), "[Gem type=[Type null match=blue variant=blue] x=4 y=4.5 death=[Death killedBy=null "
                             "respawn=null] power=[PropertyPowerZone affected=0]]");
}

TEST(GemTest, InViewportFollowsItsCell) {
    auto grid = board_test::makeGrid(10, 1);
    auto gem = colourGem("red");
    // A gem that is on no cell counts as out of view.
    EXPECT_FALSE(gem->isInViewport());
    board_test::place(*grid, gem, 9, 0);
    EXPECT_FALSE(gem->isInViewport());
    // Column 9 is just past the edge while the viewport is at 0, and moving it by one column
    // brings the gem in.
    grid->viewport.x = 1;
    EXPECT_TRUE(gem->isInViewport());
}

} // namespace
