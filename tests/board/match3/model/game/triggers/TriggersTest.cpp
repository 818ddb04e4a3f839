/*
 * Checks the smaller triggers on gems built by hand, mostly without a grid. A test builds a
 * trigger once, then changes one flag of the gem, its partner or its power at a time and asks
 * check() again. The steps within a test therefore depend on their order, as each starts from the
 * flags left by the one before.
 */
#include "board/BoardTestSupport.h"
#include "match3/model/game/triggers/TriggerBooster.h"
#include "match3/model/game/triggers/TriggerCell.h"
#include "match3/model/game/triggers/TriggerCombinePowerful.h"
#include "match3/model/game/triggers/TriggerNeighbourMatch.h"
#include "match3/model/game/triggers/TriggerPower.h"
#include "match3/model/game/triggers/TriggerSelf.h"
#include "match3/model/game/triggers/TriggerSwapPowerful.h"
#include "match3/model/game/triggers/TriggerSwipe.h"
#include "match3/model/game/triggers/TriggerTap.h"

#include <gtest/gtest.h>

namespace {

using board_test::colourGem;
using namespace match3;

// A refusing power, to see the power trigger ask the gem's own power.
class PropertyPowerStubborn : public PropertyPowerLine {
public:
    PropertyPowerStubborn() : PropertyPowerLine(1, 0) {}
    bool canBeTriggeredBy(const PropertyPower&) const override { return false; }
};

TEST(TriggersTest, SwapAndCombineNeedASettledLivePartner) {
    auto own = colourGem("red");
    auto partner = colourGem("blue");
    TriggerSwap swap(*own);
    TriggerSwapPowerful powerfulSwap(*own);
    TriggerCombine combine(*own);
    TriggerCombinePowerful powerfulCombine(*own);
    EXPECT_EQ(swap.priority, Trigger::PRIORITY_HIGH);

    EXPECT_TRUE(swap.check(partner.get()));
    EXPECT_EQ(swap.swappedWith, partner.get());
    EXPECT_FALSE(swap.check(nullptr));
    // Unlike the plain swap, the powerful one fires with no partner, so whoever reads swappedWith
    // must expect null.
    EXPECT_TRUE(powerfulSwap.check(nullptr));
    EXPECT_EQ(powerfulSwap.swappedWith, nullptr);
    // Going through the base class shows that the looser rule is an override: the plain swap
    // refuses a moving partner, the powerful one accepts it.
    TriggerSwap& asBase = powerfulSwap;
    partner->isMoving = true;
    EXPECT_FALSE(swap.check(partner.get()));
    EXPECT_TRUE(asBase.check(partner.get()));
    // Settled again, so the next refusal can come from canTriggerSwap alone.
    partner->isMoving = false;
    partner->canTriggerSwap = false;
    EXPECT_FALSE(swap.check(partner.get()));

    // The partner could be swapped a moment ago, but combining has a flag of its own, which starts
    // out false.
    EXPECT_FALSE(combine.check(partner.get()));
    partner->canTriggerCombine = true;
    EXPECT_TRUE(combine.check(partner.get()));
    EXPECT_EQ(combine.combinedWith, partner.get());
    // The powerful variant also wants a power on the partner, which is added next.
    EXPECT_FALSE(powerfulCombine.check(partner.get()));
    partner->power = std::make_shared<PropertyPowerZone>();
    EXPECT_TRUE(powerfulCombine.check(partner.get()));
    partner->isAlive = false;
    EXPECT_FALSE(powerfulCombine.check(partner.get()));
    // A failed check must not leave the partner of an earlier success behind.
    EXPECT_EQ(powerfulCombine.combinedWith, nullptr);
}

TEST(TriggersTest, OwnGemTriggers) {
    auto grid = board_test::makeGrid(2, 1);
    auto gem = colourGem("red");
    board_test::place(*grid, gem, 0, 0);
    TriggerTap tap(*gem);
    TriggerSelf self(*gem);
    TriggerCell exit(*gem);
    TriggerNeighbourMatch neighbour(*gem);
    auto dying = colourGem("red");

    // Triggered from construction on, before the first check().
    EXPECT_TRUE(self.isTriggered);
    EXPECT_TRUE(self.check());
    EXPECT_TRUE(tap.check());
    EXPECT_FALSE(exit.check());
    // The exit fires by the cell's flag, not by anything on the gem; movement still blocks it
    // below.
    gem->cell->isTrigger = true;
    EXPECT_TRUE(exit.check());
    // The neighbour was never placed on the grid, yet it is accepted and remembered.
    EXPECT_TRUE(neighbour.check(dying.get()));
    EXPECT_EQ(neighbour.neighbour, dying.get());

    gem->isMoving = true;
    EXPECT_FALSE(tap.check());
    EXPECT_FALSE(exit.check());
    EXPECT_FALSE(neighbour.check(dying.get()));
    // Movement, which stops the other three, does not matter to this one.
    EXPECT_TRUE(self.check());
    gem->isMoving = false;
    gem->isAlive = false;
    EXPECT_FALSE(tap.check());
    EXPECT_FALSE(tap.isTriggered);
    // Two separate temporaries: the first passes for a dead gem and a null argument, the second
    // shows that a new booster trigger starts untriggered.
    EXPECT_TRUE(TriggerBooster(*gem).check(nullptr));
    EXPECT_FALSE(TriggerBooster(*gem).isTriggered);
}

TEST(TriggersTest, PowerTriggerAsksTheGemsOwnPower) {
    auto gem = colourGem("red");
    auto powerGem = colourGem("blue");
    auto beam = std::make_shared<PropertyPowerLine>(0, 1);
    // The power has to know its gem, since killedBy is taken from there.
    beam->gem = powerGem.get();
    TriggerPower trigger(*gem);
    EXPECT_FALSE(trigger.check(nullptr));
    EXPECT_TRUE(trigger.check(beam.get()));
    EXPECT_EQ(trigger.killedBy, powerGem.get());
    gem->power = std::make_shared<PropertyPowerZone>();
    EXPECT_TRUE(trigger.check(beam.get()));
    // The struck gem's power has the last word: with none, or with a willing one, the beam
    // triggers it; this one refuses.
    gem->power = std::make_shared<PropertyPowerStubborn>();
    EXPECT_FALSE(trigger.check(beam.get()));
}

TEST(TriggersTest, SwipeChainsNearSettledGemsOfTheSameColour) {
    auto gem = colourGem("red");
    TriggerSwipe swipe(*gem);
    auto diagonal = colourGem("red");
    // Positions are set by hand, as there is no grid. The swiping gem stays at (0, 0), so (1, 1)
    // is still near, while x = 2 is too far.
    diagonal->x = diagonal->y = 1;
    auto far = colourGem("red");
    far->x = 2;
    auto blue = colourGem("blue");
    // As near as a gem can be in the row, so the colour alone rules it out.
    blue->x = 1;
    EXPECT_TRUE(swipe.isChainable(diagonal.get()));
    EXPECT_FALSE(swipe.isChainable(far.get()));
    EXPECT_FALSE(swipe.isChainable(blue.get()));
    EXPECT_FALSE(swipe.isChainable(nullptr));
    // The same gem was chainable above, so only the movement can make the difference.
    diagonal->isMoving = true;
    EXPECT_FALSE(swipe.isChainable(diagonal.get()));
}

TEST(TriggersTest, TextShowsTheState) {
    auto gem = colourGem("red");
    TriggerSelf self(*gem);
    EXPECT_EQ(self.toString(),
              "[Trigger gem=[Gem type=[Type null match=red variant=red] x=0 y=0] isTriggered=true isValid=true]");
}

} // namespace
