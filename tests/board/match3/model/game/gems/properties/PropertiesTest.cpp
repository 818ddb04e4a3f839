/*
 * Checks the properties a gem can carry: powers, the ticking countdown and the booster holder.
 * Powers are built directly or read from a template, get their key and score weight at
 * construction, and are copied through clonePower or cloneRandom. Copies take over the settings
 * but none of the state gathered on a gem. Readers and clones return base pointers, so the tests
 * cast down to reach the fields of a class.
 */
#include "board/BoardTestSupport.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/spawns/SpawnReplaceImmediate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

using namespace match3;
using orvane::Value;

TEST(PropertiesTest, PowersCarryTheirKeyAndScoreWeight) {
    struct Row {
        std::shared_ptr<PropertyPower> power;
        const char* key;
        double multiplier;
    };
    // The weight of some powers grows with their size: a zone counts 10 for each step of radius,
    // so radius 4 gives 40, and a cross counts 5 for each row, so 3 rows give 15. The sign of a
    // line's direction does not matter for its key.
    for (const Row& r :
         {Row{std::make_shared<PropertyPowerLine>(1, 0), "h", 5},
          Row{std::make_shared<PropertyPowerLine>(0, -1), "v", 5}, Row{std::make_shared<PropertyPowerCross>(), "+", 5},
          Row{std::make_shared<PropertyPowerCross>(true, 3), "x", 15},
          Row{std::make_shared<PropertyPowerZone>(4), "z", 40}, Row{std::make_shared<PropertyPowerFly>(3), "f", 3},
          Row{std::make_shared<PropertyPowerType>(), "bomb", 20}}) {
        EXPECT_EQ(r.power->powerType, r.key);
        EXPECT_DOUBLE_EQ(r.power->multiplier, r.multiplier) << r.key;
        EXPECT_EQ(r.power->type, "power");
        EXPECT_TRUE(r.power->enabled);
    }
    // The weight of 40 times a base score of 20 makes 800.
    EXPECT_DOUBLE_EQ(PropertyPowerZone(4).multiplier * Gem::SCORE_BASE, 800);
}

TEST(PropertiesTest, MultiplierIsReadAtConstruction) {
    // The multiplier is a static that all zones share, so the old value is put back before
    // anything is checked. Otherwise later tests would build their zones with 7.
    const double saved = PropertyPowerZone::MULTIPLIER;
    PropertyPowerZone::MULTIPLIER = 7;
    PropertyPowerZone changed(2);
    PropertyPowerZone::MULTIPLIER = saved;
    EXPECT_DOUBLE_EQ(changed.multiplier, 14);
    EXPECT_DOUBLE_EQ(PropertyPowerZone(2).multiplier, 20);
}

TEST(PropertiesTest, PowerReadersTakeTheirKeyFromTheTemplate) {
    // A radius beside "power" wins over one inside it, as the last case shows with 3 against 4. A
    // missing radius or one of 0 falls back to 2.
    const auto zone = [](const char* tpl) {
        return std::dynamic_pointer_cast<PropertyPowerZone>(PropertyPowerZone::fromJSON(Value::parse(tpl)))->radius;
    };
    EXPECT_EQ(zone(R"({"power":"z"})"), 2u);
    EXPECT_EQ(zone(R"({"power":"z","radius":3})"), 3u);
    EXPECT_EQ(zone(R"({"power":{"powerType":"z","radius":4}})"), 4u);
    EXPECT_EQ(zone(R"({"power":{"powerType":"z","radius":0}})"), 2u);
    EXPECT_EQ(zone(R"({"power":{"powerType":"z","radius":4},"radius":3})"), 3u);

    auto v =
        std::dynamic_pointer_cast<PropertyPowerLine>(PropertyPowerLine::fromJSON(Value::parse(R"({"power":"v"})")));
    EXPECT_TRUE(v->isVertical());
    EXPECT_DOUBLE_EQ(v->angle(), std::numbers::pi / 2);
    auto h = std::dynamic_pointer_cast<PropertyPowerLine>(
        PropertyPowerLine::fromJSON(Value::parse(R"({"power":{"powerType":"h"}})")));
    EXPECT_TRUE(h->isHorizontal());
    auto x =
        std::dynamic_pointer_cast<PropertyPowerCross>(PropertyPowerCross::fromJSON(Value::parse(R"({"power":"x"})")));
    EXPECT_TRUE(x->diagonal);
    EXPECT_DOUBLE_EQ(x->angle(), std::numbers::pi / 4);
    // The line reader refuses a key of another power. A power object without powerType, by
    // contrast, just gives an empty key.
    EXPECT_THROW(PropertyPowerLine::fromJSON(Value::parse(R"({"power":"z"})")), std::invalid_argument);
    EXPECT_EQ(PropertyPower::getPowerKey(Value::parse(R"({"power":{"radius":2}})")), "");
}

TEST(PropertiesTest, EqualsComparesTheClassOnly) {
    // A horizontal and a vertical line count as equal, so equals cannot be used to compare
    // directions or sizes.
    EXPECT_TRUE(PropertyPowerLine(1, 0).equals(PropertyPowerLine(0, 1)));
    EXPECT_FALSE(PropertyPowerLine(1, 0).equals(PropertyPowerCross()));
    EXPECT_FALSE(PropertyPowerZone().equals(PropertyTicking()));
}

TEST(PropertiesTest, ClonesAreFreshCopies) {
    auto fly = std::make_shared<PropertyPowerFly>(1, std::make_shared<PropertyPowerLine>(0, 1));
    Gem owner;
    // Sets the owner, the flags and the affected list away from their defaults, so that a clone
    // which carried any of them over would show.
    fly->gem = &owner;
    fly->enabled = false;
    fly->temporary = true;
    fly->affected.push_back(std::weak_ptr<Gem>());
    auto copy = std::dynamic_pointer_cast<PropertyPowerFly>(fly->clonePower());
    ASSERT_TRUE(copy && copy->extra);
    // The nested power must be cloned too. If it were shared, a change to the copy's extra would
    // reach the original.
    EXPECT_NE(copy->extra, fly->extra);
    EXPECT_EQ(std::dynamic_pointer_cast<PropertyPowerLine>(copy->extra)->dy, 1);
    EXPECT_TRUE(copy->enabled);
    EXPECT_FALSE(copy->temporary);
    EXPECT_EQ(copy->gem, nullptr);
    EXPECT_TRUE(copy->affected.empty());

    auto bomb = std::dynamic_pointer_cast<PropertyPowerType>(
        PropertyPowerType("all", std::make_shared<PropertyPowerZone>(3)).clonePower());
    EXPECT_EQ(bomb->match, "all");
    EXPECT_EQ(std::dynamic_pointer_cast<PropertyPowerZone>(bomb->extra)->radius, 3u);
    // The base class has no clone of its own to offer and answers null, so callers that may hold a
    // plain PropertyPower have to check the result.
    EXPECT_EQ(PropertyPower("?", 1).clonePower(), nullptr);

    // A straight line comes back in a direction drawn from the stream; any other power as it is.
    rt::Random random(7);
    // dx is 1 for a horizontal line and 0 for a vertical one. The seed is fixed, so the 32 draws
    // are the same on each run and must contain both directions.
    std::set<int> directions;
    for (int i = 0; i < 32; ++i)
        directions.insert(
            std::dynamic_pointer_cast<PropertyPowerLine>(PropertyPowerLine(1, 0).cloneRandom(random))->dx);
    EXPECT_EQ(directions, (std::set<int>{0, 1}));
    // A line with both dx and dy set is not straight, so its direction is kept.
    auto diagonal = std::dynamic_pointer_cast<PropertyPowerLine>(PropertyPowerLine(1, 1).cloneRandom(random));
    EXPECT_EQ(diagonal->dx, 1);
    EXPECT_EQ(diagonal->dy, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<PropertyPowerCross>(PropertyPowerCross(true, 3).cloneRandom(random))->rows, 3u);
}

TEST(PropertiesTest, TickingCountdown) {
    auto ticking = PropertyTicking::fromJSON(Value::parse(R"({"type":"ticking"})"));
    EXPECT_EQ(ticking->lives, 0);
    ticking->lives = 6;
    int heard = 0;
    ticking->signalLivesChanged.add([&] { ++heard; });
    // The clone takes the number of lives but not the listeners, so dispatching on the copy leaves
    // the counter at 0.
    auto copy = std::dynamic_pointer_cast<PropertyTicking>(ticking->clone());
    EXPECT_EQ(copy->lives, 6);
    copy->signalLivesChanged.dispatch();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(copy->toJSON(), Value::parse(R"({"type":"ticking","lives":6})"));
    EXPECT_THROW(PropertyTicking::fromJSON(Value::parse(R"({"lives":"six"})")), std::invalid_argument);
    // A plain Property throws from clone, unlike a plain PropertyPower, whose clonePower returns
    // null.
    try {
        Property("mark").clone();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Abstract");
    }
}

TEST(PropertiesTest, TickingIsFoundInsideWrappersAtAnyDepth) {
    board_test::TestGemFactory factory;
    auto inner =
        factory.createGemFromTemplate(Value::parse(R"({"match":"red","props":[{"type":"ticking","lives":4}]})"));
    // Keeps the address of the innermost countdown, so the check after two layers of wrapping
    // proves that the same object is found and not a copy.
    PropertyTicking* countdown = PropertyTicking::getTicking(*inner);
    ASSERT_NE(countdown, nullptr);
    auto wrapper = factory.createWrapper(inner, "m", 1);
    auto outer = factory.createWrapper(wrapper, "n", 1);
    EXPECT_EQ(PropertyTicking::getTicking(*outer), countdown);
    EXPECT_EQ(PropertyTicking::getTicking(*factory.createNormal("red", "")), nullptr);
}

TEST(PropertiesTest, BoosterPropertyOwnsItsBooster) {
    auto empty = std::make_shared<BoosterBomb>();
    auto property = std::make_shared<PropertyBooster>(empty);
    // The property sets the booster's link back to itself when it is constructed.
    EXPECT_EQ(empty->fromProperty, property.get());
    EXPECT_EQ(empty->quantity(), 1u);
    auto stocked = std::make_shared<BoosterBomb>();
    stocked->setQuantity(4);
    // The temporary property lives until the end of this statement. Its destructor has to clear
    // the back link, or the booster would point at a destroyed object. Holding the booster must
    // not change its quantity of 4 either.
    PropertyBooster(stocked).toJSON();
    EXPECT_EQ(stocked->quantity(), 4u);
    // A booster that outlives its property forgets it.
    EXPECT_EQ(stocked->fromProperty, nullptr);
    EXPECT_EQ(property->toJSON(), Value::parse(R"({"type":"booster"})"));
}

} // namespace
