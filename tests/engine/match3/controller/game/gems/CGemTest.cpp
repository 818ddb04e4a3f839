/*
 * Tests the gem controller from creation to removal: settings per gem kind, power gems left by
 * matches and combinations, hits, deaths and spawns, random generation, cloning and swaps.
 * Lifecycle tests run on a level whose gem controller and gem view are replaced by recording ones;
 * together with the grid's added and removed signals they write one shared log, which fixes the
 * order of the steps. By default the view returns nothing and a kill runs through at once. When a
 * test returns a tween or a promise instead, the gem stays in between until the loop is advanced
 * or the promise resolved.
 */
#include "engine/LevelTestSupport.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/gems/CGemMatch3.h"
#include "match3/controller/game/seams/NullVCGem.h"
#include "match3/model/game/LayerSpreader.h"
#include "match3/model/game/games/generation/DroppableGoal.h"
#include "match3/model/game/games/generation/GenerationRuleDropper.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/deaths/DeathByMaster.h"
#include "match3/model/game/gems/deaths/DeathMatch.h"
#include "match3/model/game/gems/properties/PropertyBooster.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/spawns/SpawnAndKill.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/gems/types/TypePowerful.h"
#include "match3/model/game/triggers/TriggerCombine.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "pwk/controller/game/gems/CGemPWK.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace level_test;
using match3::Cell;
using match3::PlayResult;
using Log = std::vector<std::string>;

// Cuts the four letters "Type" off the class name and adds the match when it says more than the
// type does: a red normal gem becomes "Normal:red", a box just "Box". A class name shorter than
// four characters would make substr throw.
std::string name(const Gem& gem) {
    std::string out = std::string(gem.type->className()).substr(4);
    if (gem.type->match != gem.type->type && !gem.type->match.empty())
        out += ":" + gem.type->match;
    return out;
}

class ScriptedVCGem : public match3::NullVCGem {
public:
    ScriptedVCGem(match3::CGameRun& run, Log& log) : NullVCGem(run), log(log) {}

    std::shared_ptr<rt::Animatable> playSpawn(Gem& gem) override {
        log.push_back("spawn " + name(gem));
        // A null animation means there is nothing to wait for, so the spawn completes within the
        // call.
        return nullptr;
    }
    PlayResult playDamaged(Gem& gem) override {
        log.push_back("damage " + name(gem));
        // An unset hook returns no result, which lets the controller go straight on to the next
        // step.
        return damaged ? damaged(gem) : PlayResult::none();
    }
    PlayResult playDeath(Gem& gem) override {
        // This is called for gems that outlive a hit as well as for dying ones, and the alive flag
        // tells which word to log.
        log.push_back((gem.isAlive ? "survive " : "death ") + name(gem));
        return death ? death(gem) : PlayResult::none();
    }

    // Held by reference: the log belongs to the fixture and has to outlive the view.
    Log& log;
    std::function<PlayResult(Gem&)> damaged;
    std::function<PlayResult(Gem&)> death;
};

// The edition's controller, with the calls into the controllers of later steps recorded.
class RecordingCGem : public pwk::CGemPWK {
public:
    RecordingCGem(match3::CGameRun& run, Log& log) : CGemPWK(run), log(log) {}
    using CGem::popChanging;

protected:
    // Records the call without forwarding it to the base class, so layers and walls do not react
    // in these tests. The same goes for the three overrides below.
    void killCell(Cell& cell) override { log.push_back("cell " + std::to_string(cell.gridX)); }
    void addLayer(Cell& cell, const match3::Layer& layer) override {
        log.push_back("layer " + std::to_string(cell.gridX) + " " + layer.match);
    }
    void killProperty(match3::Property& property) override {
        log.push_back(std::string("fire ") + property.className());
    }
    void onObjectivesDeath(Cell&) override { log.push_back("objectives"); }

    Log& log;
};

class CGemTest : public ::testing::Test {
protected:
    std::unique_ptr<LevelRun> read(Value cells, unsigned width, Value extra = Value::object()) {
        // The number of cells has to be a multiple of the width, since a remainder is dropped by
        // the division. The count is taken before the cells are moved away.
        const auto height = static_cast<unsigned>(cells.size()) / width;
        auto level = readLevel(document(width, height, std::move(cells), std::move(extra)), 1, false, 0,
                               [this](pwk::CGameRunnerPWK& run) {
                                   run.cgem = std::make_shared<RecordingCGem>(run, log);
                                   views = std::make_shared<ScriptedVCGem>(run, log);
                                   run.vcgem = views;
                               });
        // Connected after the level is read, so the gems it starts with produce no "added"
        // entries. Both handlers capture the fixture, which therefore must outlive the level.
        level->grid().signalGemAdded.add([this](Gem* gem) { log.push_back("added " + name(*gem)); });
        level->grid().signalGemRemoved.add([this](Gem* gem) { log.push_back("removed " + name(*gem)); });
        return level;
    }
    static std::shared_ptr<match3::Death> death(Gem& gem) { return std::make_shared<match3::Death>(gem); }

    testing_support::ManualLoop loop;
    Log log;
    // Kept so that a test can set the hooks after the level has been read.
    std::shared_ptr<ScriptedVCGem> views;
};

// --- the factory -------------------------------------------------------------------------------

TEST_F(CGemTest, EachKindGetsItsSettings) {
    // Trigger slots: power, cell, booster, tap, combine, swap, swipe, match, neighbour, self.
    struct Case {
        Value gem;
        const char* kind;
        std::uint32_t score;
        // Signed, because the generator, which cannot die, carries -1.
        std::int32_t hp;
        bool canMove;
        // Ten flags in the slot order given above. "1010000100" sets the first, third and eighth:
        // power, booster and match.
        const char* triggers;
    };
    // A box is worth 40 per life, so 3 lives give 120, while 0 lives are raised to 1 and give 40.
    // A wrapper stays at 60 with 2 lives. Its variant "nb" also moves the ninth flag in for the
    // eighth: it reacts to neighbouring matches instead of its own. The joker "!?" has no match
    // flag at all.
    const Case cases[] = {
        {"red", "TypeNormal", 20, 1, true, "1010000100"},
        {"!?", "TypeNormal", 20, 1, true, "1010000000"},
        {{{"type", "collectible"}, {"match", "red"}}, "TypeCollectible", 20, 1, true, "1010000001"},
        {{{"type", "powerful"}, {"power", "h"}}, "TypePowerful", 120, 1, true, "1011110000"},
        {{{"type", "bomb"}}, "TypePowerful", 420, 1, true, "1011110000"},
        {{{"type", "drop"}, {"match", "cyan"}}, "TypeDroppable", 1000, 1, true, "0100000000"},
        {{{"type", "box"}, {"lives", 3}}, "TypeBox", 120, 3, false, "1010000010"},
        {{{"type", "box"}, {"lives", 0}}, "TypeBox", 40, 1, false, "1010000010"},
        {{{"type", "blocker"}}, "TypePowerBlocker", 60, 1, true, "1010000010"},
        {{{"type", "multicell"}, {"size", {1, 1}}, {"content", "red"}}, "TypeMultiCell", 200, 1, false, "1010000010"},
        {{{"type", "invisible"}}, "TypeInvisible", 0, 1, false, "1010000010"},
        {{{"type", "wrapper"}, {"gem", "yellow"}}, "TypeWrapper", 60, 1, false, "1010000100"},
        {{{"type", "wrapper"}, {"gem", "yellow"}, {"variant", "nb"}, {"lives", 2}},
         "TypeWrapper",
         60,
         2,
         false,
         "1010000010"},
        {{{"type", "creeper"}}, "TypeCreeper", 40, 1, false, "1010000010"},
        {{{"type", "spreader"}}, "TypeSpreader", 600, 1, true, "1010000010"},
        {{{"type", "generator"}, {"generation", {{"gem", "red"}}}}, "TypeGenerator", 20, -1, false, "1010000010"},
        {{{"type", "chest"}}, "TypeChest", 20, 1, true, "0001000000"},
    };
    // The level serves as a factory here; the gems are created from their JSON and not put on its
    // board.
    auto level = readLevel(document(1, 1, {"red"}));
    for (const Case& c : cases) {
        const std::shared_ptr<Gem> gem = level->clevel().createGem(c.gem);
        const Value d = describeGem(*gem);
        EXPECT_EQ(d["class"], c.kind) << c.gem;
        EXPECT_TRUE(gem->isMatch3()) << c.gem;
        EXPECT_EQ(gem->score, c.score) << c.gem;
        EXPECT_EQ(gem->hp, c.hp) << c.gem;
        EXPECT_EQ(gem->canMove, c.canMove) << c.gem;
        EXPECT_EQ(d["triggers"], c.triggers) << c.gem;
    }
}

TEST_F(CGemTest, KindSpecificSettings) {
    auto level = readLevel(document(1, 1, {"red"}));
    auto& clevel = level->clevel();
    const auto make = [&](const char* json) { return clevel.createGem(Value::parse(json)); };

    const auto powerful = make(R"({"type": "powerful", "power": "v"})");
    EXPECT_TRUE(powerful->canBeCreated && powerful->canTriggerCombine && !powerful->canBeEmpowered);
    EXPECT_EQ(powerful->coins, 1u);

    const auto drop = make(R"({"type": "drop"})");
    EXPECT_EQ(drop->type->match, "");
    EXPECT_FALSE(drop->canKillLayer || drop->canBeEmpowered);

    const auto blocker = make(R"({"type": "blocker"})");
    EXPECT_TRUE(blocker->canBlockPowerOnGems);
    EXPECT_FALSE(blocker->canSpreadLayer || blocker->canKillLayer);

    const auto wrapper = make(R"({"type": "wrapper", "gem": "?", "variant": "mb"})");
    EXPECT_TRUE(wrapper->canBlockPowerOnGems && wrapper->canBlockPowerOnCells && wrapper->canTriggerMatch);
    EXPECT_TRUE(wrapper->isRegenerable);
    // The inner gem is given as "?", so no fixed colour can be expected. What counts is that the
    // wrapper answers to the same match as the gem it will release.
    EXPECT_EQ(wrapper->triggerMatch->match, wrapper->respawn->gem->type->match);
    EXPECT_STREQ(wrapper->respawn->className(), "SpawnReplaceImmediate");
    EXPECT_FALSE(wrapper->canBeCollected);
    // A wrapper around a gem that never matches is not hit by matches either.
    const auto aroundJoker = make(R"({"type": "wrapper", "gem": "!?"})");
    EXPECT_FALSE(aroundJoker->canTriggerMatch || aroundJoker->triggerMatch);

    const auto spreader = make(R"({"type": "spreader"})");
    ASSERT_TRUE(spreader->spreadLayer && spreader->power);
    EXPECT_TRUE(spreader->spreadLayer->isSpreader);
    EXPECT_STREQ(spreader->power->className(), "PropertyPowerCross");
    EXPECT_FALSE(spreader->canTriggerNeighbourMatch);

    const auto chest = make(R"({"type": "chest"})");
    ASSERT_TRUE(chest->booster);
    // The booster keeps a plain pointer back to its gem, which has to be the chest itself.
    EXPECT_EQ(chest->booster->gem, chest.get());
    EXPECT_FALSE(chest->consumesMove || chest->canTriggerSwap || chest->canTriggerMatch);

    const auto multi = make(R"({"type": "multicell", "size": [1, 1]})");
    EXPECT_TRUE(multi->hitCountsAsDeathForObjectives);

    const auto generator = make(R"({"type": "generator", "generation": {"gem": "red"}})");
    EXPECT_FALSE(generator->isMortal);
}

TEST_F(CGemTest, PlainFactoryAddsNoTriggersOrScore) {
    // A run of the base class, without a level, comes with the plain gem controller. Comparing it
    // with the table above shows what the match-3 controllers add, such as the 20 points of a
    // normal gem.
    auto run = std::make_shared<match3::CGameRun>();
    match3::CGem& plain = *run->cgem;
    const auto gem = plain.createNormal("red", "");
    EXPECT_FALSE(gem->isMatch3());
    EXPECT_EQ(gem->score, 0u);
    EXPECT_FALSE(gem->triggerMatch || gem->triggerPower || gem->triggerBooster);
    // These two scores exist without the match-3 additions. The wrapper has 40 here against 60 in
    // the table, while the box has the same 40 per life: 2 * 40 = 80.
    EXPECT_EQ(plain.createWrapper(plain.createNormal("red", ""), "m", 1)->score, 40u);
    EXPECT_EQ(plain.createBox(2, "")->score, 80u);
    EXPECT_EQ(plain.createPowerBase(std::make_shared<match3::TypeNormal>("red"))->type->match, "red");
}

TEST_F(CGemTest, BoosterGemsAndEndGamePower) {
    auto level = readLevel(document(1, 1, {"red"}));
    auto& cgem = level->cgem();
    const std::vector<std::shared_ptr<Gem>> two{cgem.createNormal("red", ""), cgem.createNormal("blue", "")};
    const auto duo = cgem.createBoosterDuoGems(two);
    ASSERT_EQ(duo.size(), 2u);
    // The order of the result is fixed: the line comes first and the zone second.
    EXPECT_STREQ(duo[0]->power->className(), "PropertyPowerLine");
    EXPECT_STREQ(duo[1]->power->className(), "PropertyPowerZone");
    EXPECT_EQ(duo[1]->score, 420u);
    const auto flies = cgem.createBoosterFliesGems(two);
    ASSERT_EQ(flies.size(), 2u);
    for (const auto& fly : flies) {
        EXPECT_STREQ(fly->power->className(), "PropertyPowerFly");
        EXPECT_EQ(fly->score, 80u);
    }
    const auto end = cgem.createRandomEndGamePower();
    // Which gem comes out is random, so the check is limited to the type and the score, which
    // equals that of a line gem.
    EXPECT_STREQ(end->type->className(), "TypePowerful");
    EXPECT_EQ(end->score, 120u);
}

// --- power gems left by matches and combinations -----------------------------------------------

TEST_F(CGemTest, MatchClassesLeaveTheirPowerGem) {
    // One row per match class, with the expected power for the base match-3 controller and for the
    // edition's, run side by side.
    struct Case {
        unsigned matchType;
        const char* match3Power;
        Value match3Form;
        const char* editionPower;
        Value editionForm;
        std::uint32_t editionScore;
    };
    using match3::TriggerMatch;
    // Five in an L or T is where the two controllers differ: the base one leaves a cross, "+" or
    // "x", and the edition a zone of radius 2. A line of four leaves a line power at right angles
    // to the match, so horizontal gives "v" and vertical "h".
    const Value zone = {{"powerType", "z"}, {"radius", 2}};
    const Case cases[] = {
        {TriggerMatch::MATCH_5_LINE, "PropertyPowerType", "bomb", "PropertyPowerType", "bomb", 420},
        {TriggerMatch::MATCH_5_L, "PropertyPowerCross", "+", "PropertyPowerZone", zone, 420},
        {TriggerMatch::MATCH_5_T, "PropertyPowerCross", "x", "PropertyPowerZone", zone, 420},
        {TriggerMatch::MATCH_4_LINE_HORIZONTAL, "PropertyPowerLine", "v", "PropertyPowerLine", "v", 120},
        {TriggerMatch::MATCH_4_LINE_VERTICAL, "PropertyPowerLine", "h", "PropertyPowerLine", "h", 120},
        {TriggerMatch::MATCH_4_SQUARE, "PropertyPowerFly", "f", "PropertyPowerFly", "f", 80},
    };
    auto match3Run = std::make_shared<match3::CGameRunMatch3>();
    auto editionRun = std::make_shared<pwk::CGameRunnerPWK>();
    // The cast is unchecked. It holds because both runs install a controller derived from
    // CGemMatch3.
    auto& plain = static_cast<match3::CGemMatch3&>(*match3Run->cgem);
    auto& edition = static_cast<match3::CGemMatch3&>(*editionRun->cgem);
    const auto matched = plain.createNormal("red", "");
    for (const Case& c : cases) {
        TriggerMatch trigger(*matched);
        trigger.matchType = c.matchType;
        const auto fromPlain = plain.respawnByMatch(*matched, trigger);
        const auto fromEdition = edition.respawnByMatch(*matched, trigger);
        ASSERT_TRUE(fromPlain && fromEdition) << c.matchType;
        EXPECT_STREQ(fromPlain->gem->power->className(), c.match3Power) << c.matchType;
        EXPECT_EQ(fromPlain->gem->power->toJSON(), c.match3Form) << c.matchType;
        EXPECT_STREQ(fromEdition->gem->power->className(), c.editionPower) << c.matchType;
        EXPECT_EQ(fromEdition->gem->power->toJSON(), c.editionForm) << c.matchType;
        EXPECT_EQ(fromEdition->gem->score, c.editionScore) << c.matchType;
        // The spawn refers to the matched gem through a weak pointer, so it has to be locked; the
        // test's own pointer keeps the gem alive for the comparison.
        EXPECT_EQ(fromEdition->spawnedBy.lock(), matched) << c.matchType;
        EXPECT_STREQ(fromEdition->className(), "Spawn");
    }
    // No match type is set on this trigger, which stands for a plain match of three: it leaves no
    // power gem, and the result is null.
    TriggerMatch three(*matched);
    EXPECT_EQ(edition.respawnByMatch(*matched, three), nullptr);
}

TEST_F(CGemTest, CombinedPowersMakeOneGemInThePartnersCell) {
    using namespace match3;
    // The cases store makers instead of finished powers. A successful combination disables both
    // powers, so reusing an object in the next round would start from a spent one.
    const auto line = [] { return std::make_shared<PropertyPowerLine>(1, 0); };
    const auto zone = [] { return std::make_shared<PropertyPowerZone>(2); };
    const auto fly = [] { return std::make_shared<PropertyPowerFly>(1); };
    const auto bomb = [] { return std::make_shared<PropertyPowerType>(); };
    const auto cross = [] { return std::make_shared<PropertyPowerCross>(false, 1); };
    using Make = std::function<std::shared_ptr<PropertyPower>()>;
    struct Case {
        const char* name;
        Make a;
        Make b;
        const char* power; // null: nothing is made
        std::uint32_t score;
        // Looks at the part of the merged power that the class name does not show. It is null for
        // the pairs that make nothing, and the loop skips those before calling it.
        std::function<void(const PropertyPower&)> check;
    };
    // Two zones add their radii, 2 + 2 = 4, and two flies become three. A line with a zone makes a
    // cross 3 rows wide. The scores of crosses fit 20 plus 100 per row: 120 for one row and 320
    // for three. Pairs in which one power rides on the other keep it in extra.
    const Case cases[] = {
        {"line line", line, line, "PropertyPowerCross", 120,
         [](const PropertyPower& p) { EXPECT_EQ(static_cast<const PropertyPowerCross&>(p).rows, 1u); }},
        {"zone zone", zone, zone, "PropertyPowerZone", 820,
         [](const PropertyPower& p) { EXPECT_EQ(static_cast<const PropertyPowerZone&>(p).radius, 4u); }},
        {"line zone", line, zone, "PropertyPowerCross", 320,
         [](const PropertyPower& p) { EXPECT_EQ(static_cast<const PropertyPowerCross&>(p).rows, 3u); }},
        {"zone fly", zone, fly, "PropertyPowerFly", 80,
         [](const PropertyPower& p) {
             const auto& f = static_cast<const PropertyPowerFly&>(p);
             EXPECT_EQ(f.quantity, 1u);
             ASSERT_TRUE(f.extra);
             EXPECT_STREQ(f.extra->className(), "PropertyPowerZone");
         }},
        {"fly fly", fly, fly, "PropertyPowerFly", 80,
         [](const PropertyPower& p) { EXPECT_EQ(static_cast<const PropertyPowerFly&>(p).quantity, 3u); }},
        {"bomb bomb", bomb, bomb, "PropertyPowerType", 420,
         [](const PropertyPower& p) { EXPECT_EQ(static_cast<const PropertyPowerType&>(p).match, "all"); }},
        {"line bomb", line, bomb, "PropertyPowerType", 420,
         [](const PropertyPower& p) {
             const auto& t = static_cast<const PropertyPowerType&>(p);
             EXPECT_EQ(t.match, "");
             ASSERT_TRUE(t.extra);
             EXPECT_STREQ(t.extra->className(), "PropertyPowerLine");
         }},
        {"bomb fly", bomb, fly, "PropertyPowerType", 420,
         [](const PropertyPower& p) {
             ASSERT_TRUE(static_cast<const PropertyPowerType&>(p).extra);
             EXPECT_STREQ(static_cast<const PropertyPowerType&>(p).extra->className(), "PropertyPowerFly");
         }},
        {"cross line", cross, line, nullptr, 0, nullptr},
        {"bomb cross", bomb, cross, nullptr, 0, nullptr},
    };
    auto run = std::make_shared<pwk::CGameRunnerPWK>();
    auto& cgem = *run->cgem;
    for (const Case& c : cases) {
        // Each pair is tried both ways round, since the outcome must not depend on which gem the
        // player moved.
        for (bool swapped : {false, true}) {
            const auto gem = cgem.createPowerful();
            const auto partner = cgem.createPowerful();
            cgem.addPower(*gem, swapped ? c.b() : c.a());
            cgem.addPower(*partner, swapped ? c.a() : c.b());
            TriggerCombine trigger(*gem);
            // A plain pointer, so the partner has to live as long as the trigger is used.
            trigger.combinedWith = partner.get();
            const auto spawn = cgem.respawnByCombine(*gem, trigger);
            const std::string label = std::string(c.name) + (swapped ? " swapped" : "");
            if (c.power == nullptr) {
                EXPECT_EQ(spawn, nullptr) << label;
                // A pair that does not combine must leave both powers enabled, or the two gems
                // could no longer fire on their own.
                EXPECT_TRUE(gem->power->enabled && partner->power->enabled) << label;
                continue;
            }
            ASSERT_TRUE(spawn) << label;
            EXPECT_STREQ(spawn->className(), "SpawnAndKill") << label;
            // The partner is named as the origin in both orders, so the merged gem appears in the
            // partner's cell and not in that of the gem carrying the trigger.
            EXPECT_EQ(spawn->spawnedBy.lock(), partner) << label;
            EXPECT_STREQ(spawn->gem->power->className(), c.power) << label;
            EXPECT_EQ(spawn->gem->score, c.score) << label;
            c.check(*spawn->gem->power);
            // Both source powers are switched off, as the merged gem fires in their place; left
            // on, they would go off in addition.
            EXPECT_FALSE(gem->power->enabled || partner->power->enabled) << label;
        }
    }
    // A gem without a power cannot combine, even when its partner has one.
    const auto plainGem = cgem.createNormal("red", "");
    const auto powerGem = cgem.createPowerful();
    cgem.addPower(*powerGem, line());
    TriggerCombine trigger(*plainGem);
    trigger.combinedWith = powerGem.get();
    EXPECT_EQ(cgem.respawnByCombine(*plainGem, trigger), nullptr);
}

// --- the lifecycle -----------------------------------------------------------------------------

TEST_F(CGemTest, WithViewsThatGiveNothingAKillRunsToTheRespawnAtOnce) {
    auto level = read({{{"gem", {{"type", "wrapper"}, {"gem", "red"}}}}}, 1);
    Gem& wrapper = level->gem(0, 0);
    bool settled = false;
    level->cgem().getDeathPromise().then([&](bool value) { settled = value; });
    // Drops whatever was logged so far, so that the comparison covers the kill alone.
    log.clear();

    EXPECT_TRUE(level->cgem().kill(wrapper, death(wrapper)));
    // The order is fixed: the cell and the objectives hear of the death before its animation
    // plays, and the old gem leaves the grid before its replacement is added to the same cell.
    EXPECT_EQ(log, (Log{"damage Wrapper:red", "cell 0", "objectives", "death Wrapper:red", "removed Wrapper:red",
                        "added Normal:red", "spawn Normal:red"}));
    ASSERT_NE(level->grid().getGem(0, 0), nullptr);
    EXPECT_EQ(name(level->gem(0, 0)), "Normal:red");
    EXPECT_TRUE(level->gem(0, 0).isAlive);
    // The spawn is taken off the gem once it has finished, so a gem at rest has none and counts as
    // alive.
    EXPECT_FALSE(level->gem(0, 0).spawn);
    EXPECT_FALSE(level->cgem().hasChanging);
    EXPECT_TRUE(level->cgem().changing.empty());
    // The callback of the death promise is checked after the loop has run its pending work.
    loop.flush();
    EXPECT_TRUE(settled);
}

TEST_F(CGemTest, LifecycleWaitsForTweensAndPromises) {
    auto level = read({{{"gem", {{"type", "powerful"}, {"power", "h"}}}}, "blue"}, 2);
    orvane::Deferred<void> deathPlayed;
    // The damage animation lasts 0.2 seconds and is driven by the loop's juggler, so nothing moves
    // on until the test advances the time.
    views->damaged = [](Gem& gem) {
        auto tween = std::make_shared<rt::Tween>(&gem, 0.2);
        rt::Loop::current().juggler().add(tween);
        return PlayResult::of(tween);
    };
    views->death = [&](Gem&) { return PlayResult::of(deathPlayed.promise()); };
    Gem& power = level->gem(0, 0);
    log.clear();

    EXPECT_TRUE(level->cgem().kill(power, death(power)));
    // The gem is already dying, so the second hit is refused: it returns false and logs nothing.
    EXPECT_FALSE(level->cgem().kill(power, death(power)));
    EXPECT_EQ(log, (Log{"damage Powerful"}));
    EXPECT_TRUE(level->cgem().hasChanging);
    // The gem stops being alive as soon as the killing hit is accepted, well before its animations
    // end.
    EXPECT_FALSE(power.isAlive);

    // 250 ms is past the 200 ms of the damage tween. The power fires and the cell is told now, and
    // then the death waits for a promise that is still open.
    loop.advance(250);
    EXPECT_EQ(log, (Log{"damage Powerful", "fire PropertyPowerLine", "cell 0", "objectives", "death Powerful"}));
    // The dying gem holds its cell until its death has played.
    EXPECT_EQ(level->grid().getGem(0, 0), &power);

    // Resolving alone is not enough for the check: the loop has to be flushed for the removal that
    // follows the promise to run.
    deathPlayed.resolve();
    loop.flush();
    EXPECT_EQ(log.back(), "removed Powerful");
    EXPECT_EQ(level->grid().getGem(0, 0), nullptr);
    EXPECT_FALSE(level->cgem().hasChanging);
}

TEST_F(CGemTest, SurvivorsAreHitOncePerDamageAndComeBack) {
    auto level = read({{{"gem", {{"type", "box"}, {"lives", 3}}}}}, 1);
    Gem& box = level->gem(0, 0);
    EXPECT_EQ(box.score, 120u);
    std::shared_ptr<rt::Tween> damage;
    views->damaged = [&](Gem& gem) {
        damage = std::make_shared<rt::Tween>(&gem, 0.1);
        rt::Loop::current().juggler().add(damage);
        return PlayResult::of(damage);
    };
    log.clear();

    EXPECT_FALSE(level->cgem().kill(box, death(box)));
    // While the damage from the first hit is still playing, the box carries a death and ignores
    // further hits. That is why hp is 2 and not 1.
    EXPECT_FALSE(level->cgem().kill(box, death(box)));
    EXPECT_EQ(box.hp, 2);
    EXPECT_TRUE(box.death);
    // A gem that survives is not listed as changing, so it does not hold up anything that waits
    // for the board to settle.
    EXPECT_FALSE(level->cgem().hasChanging);
    // Past the 100 ms tween, the hit is closed: the death is taken off the box and it can be
    // damaged again.
    loop.advance(150);
    EXPECT_FALSE(box.death);
    EXPECT_EQ(log, (Log{"damage Box", "survive Box"}));

    // Without the hook, hits complete at once, so the next two count separately: 2 to 1 is
    // survived and 1 to 0 kills. Kill returns true for the second one alone.
    views->damaged = nullptr;
    EXPECT_FALSE(level->cgem().kill(box, death(box)));
    EXPECT_TRUE(level->cgem().kill(box, death(box)));
    EXPECT_EQ(level->grid().getGem(0, 0), nullptr);
    EXPECT_EQ(log, (Log{"damage Box", "survive Box", "damage Box", "survive Box", "damage Box", "cell 0", "objectives",
                        "death Box", "removed Box"}));
}

TEST_F(CGemTest, SlavesPassHitsToTheirBlockAndDieWithIt) {
    // The block is 2 cells wide and stands on the left one. The invisible gem on the right fills
    // its second cell and has the block as its master.
    auto level = read({{{"gem", {{"type", "multicell"}, {"size", {2, 1}}, {"content", "red"}, {"lives", 2}}}},
                       {{"gem", {{"type", "invisible"}}}}},
                      2);
    Gem& block = level->gem(0, 0);
    Gem& slave = level->gem(1, 0);
    ASSERT_EQ(slave.master, &block);
    log.clear();

    EXPECT_FALSE(level->cgem().kill(slave, death(slave)));
    // The slave was hit, but the life is taken from the block, and kill reports the block's
    // survival with false.
    EXPECT_EQ(block.hp, 1);
    EXPECT_TRUE(slave.isAlive);
    // A hit that counts as a death for the objectives, though the block survives.
    EXPECT_EQ(log, (Log{"damage MultiCell", "objectives", "survive MultiCell"}));

    std::shared_ptr<match3::Death> slaveDeath;
    views->damaged = [&](Gem& gem) {
        // The slave's own death is recognised by its class name, which shows that it dies as a
        // consequence of its master and not from the hit it was given.
        if (gem.death && std::string(gem.death->className()) == "DeathByMaster")
            slaveDeath = gem.death;
        return PlayResult::none();
    };
    EXPECT_TRUE(level->cgem().kill(slave, death(slave)));
    ASSERT_TRUE(slaveDeath);
    // Both gems are gone after one hit on the slave, so the block's death does not leave its
    // second cell occupied.
    EXPECT_TRUE(level->grid().gems.empty());
    EXPECT_FALSE(level->cgem().hasChanging);
}

TEST_F(CGemTest, SpawnAndKillGoesOffWhereItAppeared) {
    auto level = read({Value::object()}, 1);
    auto& cgem = level->cgem();
    auto gem = cgem.createPowerful();
    cgem.addPower(*gem, std::make_shared<match3::PropertyPowerCross>(false, 1));
    log.clear();
    // The board has one empty cell. The spawn adds the gem, plays its appearance and then kills it
    // on the spot, so the cross fires from the cell it was placed in, all within this call.
    cgem.spawn(gem, std::make_shared<match3::SpawnAndKill>(gem), 0, 0);
    EXPECT_EQ(log, (Log{"added Powerful", "spawn Powerful", "damage Powerful", "fire PropertyPowerCross", "cell 0",
                        "objectives", "death Powerful", "removed Powerful"}));
    EXPECT_FALSE(cgem.hasChanging);
}

TEST_F(CGemTest, SpawningGemWaitsForItsAppearance) {
    class TweenSpawns : public ScriptedVCGem {
    public:
        using ScriptedVCGem::ScriptedVCGem;
        std::shared_ptr<rt::Animatable> playSpawn(Gem& gem) override {
            // Calls the parent for the log entry and ignores its null result, returning a tween so
            // that the appearance takes 0.3 seconds.
            ScriptedVCGem::playSpawn(gem);
            auto tween = std::make_shared<rt::Tween>(&gem, 0.3);
            rt::Loop::current().juggler().add(tween);
            return tween;
        }
    };
    auto level = read({Value::object()}, 1);
    // Replaces the view on the run after the level is read. The fixture's views pointer still
    // refers to the old one, so its hooks have no effect in this test.
    level->run->vcgem = std::make_shared<TweenSpawns>(*level->run, log);
    auto gem = level->cgem().createNormal("red", "");
    level->cgem().spawn(gem, std::make_shared<match3::Spawn>(gem), 0, 0);
    // Until its appearance has played, a gem is not alive, counts as changing and refuses to be
    // killed.
    EXPECT_FALSE(gem->isAlive);
    EXPECT_TRUE(level->cgem().hasChanging);
    EXPECT_FALSE(level->cgem().kill(*gem, death(*gem)));
    // 350 ms is past the 300 ms of the spawn tween, so the spawn is finished and removed from the
    // gem.
    loop.advance(350);
    EXPECT_TRUE(gem->isAlive);
    EXPECT_FALSE(gem->spawn);
    EXPECT_FALSE(level->cgem().hasChanging);
}

TEST_F(CGemTest, TemporaryPowerLeavesASurvivor) {
    auto level = read({{{"gem", {{"type", "box"}, {"lives", 2}}}}}, 1);
    Gem& box = level->gem(0, 0);
    // The last argument marks the power as temporary. The line adds its 100 points to the 2 * 40 =
    // 80 of the box, which gives 180.
    level->cgem().addPower(box, std::make_shared<match3::PropertyPowerLine>(0, 1), true);
    EXPECT_EQ(box.score, 180u);
    log.clear();
    EXPECT_FALSE(level->cgem().kill(box, death(box)));
    // The temporary power fires although the box survives the hit; afterwards it is removed and
    // its 100 points go with it.
    EXPECT_EQ(log, (Log{"damage Box", "fire PropertyPowerLine", "survive Box"}));
    EXPECT_FALSE(box.power);
    EXPECT_EQ(box.score, 80u);
}

TEST_F(CGemTest, ChangingListRefusesAGemThatIsNotInIt) {
    auto level = read({"red"}, 1);
    // The cast relies on read having installed a RecordingCGem, which makes popChanging callable
    // from outside.
    auto& cgem = static_cast<RecordingCGem&>(level->cgem());
    try {
        cgem.popChanging(level->gem(0, 0));
        // Reached when nothing was thrown. Another kind of exception is not caught here and fails
        // the test as well.
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "popChanging: gem not found");
    }
}

TEST_F(CGemTest, DyingGemTakesTheSpreadingLayerFromItsCellItsKillerOrItsMatch) {
    auto level = read({{{"layer", {{"type", "spreader"}}}, {"gem", "red"}},
                       "red",
                       "blue",
                       {{"layer", {{"type", "spreader"}, {"match", "purple"}}}, {"gem", "blue"}},
                       {{"gem", {{"type", "spreader"}}}},
                       "green"},
                      6);
    auto& cgem = level->cgem();
    // Held here: the dead gems leave the board before the checks.
    const auto onSpreader = level->gem(0, 0).shared_from_this();
    const auto matched = level->gem(1, 0).shared_from_this();
    const auto plain = level->gem(2, 0).shared_from_this();
    const auto partner = level->gem(3, 0).shared_from_this();

    // The gem stands on a spreader layer whose JSON names no match, and the layer it picks up has
    // "green".
    cgem.kill(*onSpreader, death(*onSpreader));
    ASSERT_TRUE(onSpreader->spreadLayer);
    EXPECT_EQ(onSpreader->spreadLayer->match, "green");

    // The matched gem has no layer under it, so the spreading layer can come from the other member
    // of the match alone, the purple one in cell 3. The death is built by hand, so the differing
    // colours do not matter.
    auto byMatch = std::make_shared<match3::DeathMatch>(*matched, std::vector<Gem*>{matched.get(), partner.get()});
    cgem.kill(*matched, byMatch);
    ASSERT_TRUE(matched->spreadLayer);
    EXPECT_EQ(matched->spreadLayer->match, "purple");

    // With no layer on its cell, no killer and no match, the gem has nothing to spread.
    cgem.kill(*plain, death(*plain));
    EXPECT_FALSE(plain->spreadLayer);

    const auto killer = level->gem(4, 0).shared_from_this();
    const auto victim = level->gem(5, 0).shared_from_this();
    auto byKiller = death(*victim);
    byKiller->killedBy = killer;
    cgem.kill(*victim, byKiller);
    // This compares pointers: the victim shares the killer's layer object and does not receive a
    // copy.
    EXPECT_EQ(victim->spreadLayer, killer->spreadLayer);
}

// --- generation and copies ---------------------------------------------------------------------

class FixedGoal : public match3::DroppableGoal {
public:
    explicit FixedGoal(const Gem* gem) : gem(gem) {}
    const Gem* goalGem() const override { return gem; }
    // Ten wanted and none collected, and the numbers never change, so the goal stays open however
    // many droppables are made.
    unsigned goalQuantity() const override { return 10; }
    unsigned goalCollected() const override { return 0; }
    // Not owned; the dropper rule whose template gem is passed in has to outlive the goal.
    const Gem* gem;
};

TEST_F(CGemTest, GenerationUsesTheSpecialSetsOnlyOncePlayHasStarted) {
    const Value generation = Value::parse(R"([
        {"type": "drop", "gem": {"type": "drop", "match": "cyan"}, "interval": 1},
        {"gem": "red", "rate": 1},
        {"type": "props", "gem": {"match": "?", "props": [{"type": "ticking", "lives": 3}]}, "rate": 1}])");
    auto level = readLevel(document(1, 1, {"red"}, {{"generation", generation}}));
    auto& cgem = level->cgem();
    // The unchecked cast depends on the JSON order: the "drop" entry is written first and is the
    // first rule of this set.
    auto& dropper = static_cast<match3::GenerationRuleDropper&>(*level->game->generationBefore->rules[0]);
    FixedGoal goal(dropper.gem.get());
    // The dropper is tied to a goal for its own gem before the generation starts.
    ASSERT_TRUE(dropper.bind(&goal));

    // With the special flag off, neither the dropper nor the property rule takes part, so the four
    // gems are plain red ones.
    for (int i = 0; i < 4; ++i) {
        const auto gem = cgem.generate();
        EXPECT_EQ(name(*gem), "Normal:red");
        EXPECT_TRUE(gem->properties.empty());
    }
    cgem.generationSpecialEnabled = true;
    std::vector<std::string> made;
    for (int i = 0; i < 4; ++i) {
        const auto gem = cgem.generate();
        made.push_back(name(*gem) + (match3::PropertyTicking::getTicking(*gem) ? "+ticking" : ""));
    }
    // The dropper refuses one call and fires on the next; droppables take no properties.
    EXPECT_EQ(made, (std::vector<std::string>{"Normal:red+ticking", "Droppable:cyan", "Normal:red+ticking",
                                              "Droppable:cyan"}));
}

TEST_F(CGemTest, DrawAboveTheSumOfRatesTakesTheLastRule) {
    // Both groups add up to 0.97: 0.5 + 0.47 for the gems and 0.4 + 0.57 for the properties. A
    // draw above that falls outside every rule's share.
    const Value generation = Value::parse(R"([
        {"gem": "red", "rate": 0.5}, {"gem": "blue", "rate": 0.47},
        {"type": "props", "gem": {"match": "?", "props": [{"type": "ticking", "lives": 3}]}, "rate": 0.4},
        {"type": "props", "gem": {"match": "?", "props": [{"type": "ticking", "lives": 7}]}, "rate": 0.57}])");
    auto level = readLevel(document(1, 1, {"red"}, {{"generation", generation}}));
    auto& cgem = level->cgem();
    cgem.generationSpecialEnabled = true;
    // A seed whose first two draws both lie above 0.97.
    std::uint64_t seed = 1;
    // The probe replays what the run's generator will give for the same seed. Two draws in a row
    // above 0.97 have a chance of 0.03 * 0.03 = 0.0009, so the search takes about 1100 seeds on
    // average.
    for (;; ++seed) {
        rt::Random probe(seed);
        if (probe.next() > 0.97 && probe.next() > 0.97)
            break;
    }
    // Seeded directly before generate, since a draw in between would use up the numbers that were
    // searched for.
    level->run->random().seed(seed);
    const auto gem = cgem.generate();
    // The fallback is not the rule written last: red comes first in the JSON but has the higher
    // rate, and the same is true of the 7 lives with 0.57 against 0.4.
    EXPECT_EQ(gem->type->match, "red");
    ASSERT_TRUE(match3::PropertyTicking::getTicking(*gem));
    EXPECT_EQ(match3::PropertyTicking::getTicking(*gem)->lives, 7);
    EXPECT_EQ(level->game->generationBase->rules.back()->uses, 1u);
}

TEST_F(CGemTest, ClonesReadTheGemAgain) {
    auto level = readLevel(document(1, 1, {{{"gem", {{"type", "box"}, {"lives", 2}}}}}));
    auto& cgem = level->cgem();
    const Gem& box = level->gem(0, 0);
    const auto copy = cgem.clone(box);
    EXPECT_EQ(describeGem(*copy), describeGem(box));
    const auto bare = cgem.createBox(3, "");
    // A gem made directly by the factory carries no JSON, so its copy has to be derived from its
    // kind and lives. This is the second path through clone, and it must restore hp 3 and the
    // score 3 * 40 = 120.
    ASSERT_TRUE(bare->generationData.is_null());
    const auto fromKind = cgem.clone(*bare);
    EXPECT_EQ(fromKind->hp, 3);
    EXPECT_EQ(fromKind->score, 120u);
}

// --- swaps -------------------------------------------------------------------------------------

TEST_F(CGemTest, SwapsExchangeGemsAndTestTheirCells) {
    // An empty object is a cell without a gem, and null is a place that cannot be used at all, so
    // a gem may move into cell 2 but not into cell 4.
    auto level = read({"red",
                       {{"layer", {{"type", "spreader"}}}, {"gem", {{"type", "powerful"}, {"power", "h"}}}},
                       Value::object(),
                       {{"gem", {{"type", "box"}}}},
                       nullptr},
                      5, {{"walls", {{2, 0, 3, 0}}}});
    auto& cgem = level->cgem();
    const auto cell = [&](int x) { return &level->cell(x, 0); };
    EXPECT_TRUE(cgem.canSwap(cell(0), cell(1)));
    EXPECT_TRUE(cgem.canInteractWith(cell(2)));
    EXPECT_FALSE(cgem.canInteractWith(cell(3))); // a box cannot move
    EXPECT_FALSE(cgem.canInteractWith(cell(4)));
    EXPECT_FALSE(cgem.canInteractWith(nullptr));
    // A gem in motion cannot be swapped. The flag is reset below so that the later swaps start
    // from a board at rest.
    level->gem(0, 0).isMoving = true;
    EXPECT_FALSE(cgem.canSwap(cell(0), cell(1)));
    level->gem(0, 0).isMoving = false;

    Gem* red = cell(0)->gem.get();
    Gem* power = cell(1)->gem.get();
    // The exchange has to update both directions: the gem held by each cell, and the cell and
    // coordinates stored in each gem.
    cgem.swap(*cell(0), *cell(1));
    EXPECT_EQ(cell(0)->gem.get(), power);
    EXPECT_EQ(power->cell, cell(0));
    EXPECT_EQ(power->x, 0);
    EXPECT_EQ(red->x, 1);
    log.clear();
    cgem.onSwapped(*cell(0), *cell(1));
    // The spreader layer lies under cell 1, so the swap carries it to cell 0, which had none. The
    // recording controller logs the layer and does not place it, so the board is unchanged for
    // what follows.
    EXPECT_EQ(log, (Log{"layer 0 green"}));

    // Swapping with an empty cell is a plain move: red goes to cell 2 and cell 1 is left with a
    // null gem.
    cgem.swap(*cell(1), *cell(2));
    EXPECT_EQ(cell(1)->gem, nullptr);
    EXPECT_EQ(red->cell, cell(2));
    EXPECT_FALSE(cgem.canShuffle(*power));
    EXPECT_TRUE(cgem.canShuffle(*red));
    EXPECT_FALSE(cgem.canShuffle(*cgem.createDroppable("cyan")));
}

} // namespace
