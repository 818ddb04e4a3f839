/*
 * Checks how a game picks the gems it generates, through three rule sets: one asked in turn before
 * the others, a weighted base set, and a weighted set for changes applied after. Rules enter
 * through the game, which files each by its mode, and the weighted sets keep them in ascending
 * order of rate, so expected rates are listed in that order and not in the order added. Seeded
 * random streams make the draws repeatable. A small one-row board and a stub goal drive the
 * dropper rule, and the last tests cover saving, removal and difficulty at the level of the whole
 * game.
 */
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/DroppableGoal.h"
#include "match3/model/game/games/generation/GenerationRuleDropper.h"
#include "match3/model/game/games/generation/GenerationRuleRandomFiller.h"
#include "match3/model/game/games/generation/GenerationRuleRandomGem.h"
#include "match3/model/game/games/generation/GenerationRuleRandomProperties.h"
#include "match3/model/game/games/generation/GenerationRuleSet.h"
#include "match3/model/game/games/generation/GenerationRuleSetRandom.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeDroppable.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "runtime/random/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace match3;
using orvane::Value;

// The generation data is what the game writes under "gem" when it is saved, so it is set along
// with the type. For a colour it is the plain string; droppable() needs an object with type and
// match.
std::shared_ptr<Gem> colour(const std::string& match) {
    auto gem = std::make_shared<Gem>();
    gem->type = std::make_shared<TypeNormal>(match);
    gem->generationData = match;
    return gem;
}

std::shared_ptr<Gem> droppable(const std::string& match = "cyan") {
    auto gem = std::make_shared<Gem>();
    gem->type = std::make_shared<TypeDroppable>(match);
    gem->generationData = Value{{"type", "drop"}, {"match", match}};
    return gem;
}

std::vector<std::string> matchesOf(const GenerationRuleSet& set) {
    std::vector<std::string> out;
    // A rule may have no gem, as the filler has none, so the pointer is checked before its type is
    // read.
    for (const auto& rule : set.rules)
        out.push_back(rule->gem ? rule->gem->type->match : "filler");
    return out;
}

// The cast is unchecked: pass only rules from the weighted sets, whose classes derive from
// GenerationRuleRandom. A rule from the before set would be undefined behaviour.
double rateOf(const GenerationRule* rule) {
    return static_cast<const GenerationRuleRandom*>(rule)->rate;
}

// Draws from a weighted set with a seeded stream and checks each result against the rule whose
// stretch of the running sum holds the number drawn, worked out here from the listed rates.
void expectDraws(GenerationRuleSetRandom& set, const std::vector<double>& rates, std::uint64_t seed, int draws) {
    rt::Random random(seed);
    // The probe has the same seed as the stream handed to the set, so it shows the number the set
    // is about to draw. This holds only while next() takes exactly one number per call; an extra
    // one would put the two streams out of step.
    rt::Random probe(seed);
    for (int i = 0; i < draws; ++i) {
        const double r = probe.next();
        int expected = -1;
        double sum = 0;
        // With rates 0.1, 0.2, 0.3, 0.4 and r = 0.25 the sum goes 0.1, 0.3 and stops at index 1. A
        // number equal to the sum belongs to that rule, and one above the full sum leaves expected
        // at -1, for which the set must return null.
        for (std::size_t k = 0; k < rates.size() && expected < 0; ++k)
            if ((sum += rates[k]) >= r)
                expected = static_cast<int>(k);
        GenerationRule* drawn = set.next(random);
        if (expected < 0)
            EXPECT_EQ(drawn, nullptr) << "draw " << r;
        else
            EXPECT_EQ(drawn, set.rules[static_cast<std::size_t>(expected)].get()) << "draw " << r;
    }
}

TEST(GenerationRules, AutomaticRatesShareWhatTheExplicitOnesLeave) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, double>> rules;
        std::vector<std::string> order;
        std::vector<double> rates;
    };
    // A rate of 0 asks for an equal share of what is left: with green at 0.5, the four others get
    // (1 - 0.5) / 4 = 0.125 each. Equal rates keep the order in which they were added, and green
    // moves to the end as the largest.
    const Case cases[] = {
        {"six automatic",
         {{"blue", 0}, {"red", 0}, {"green", 0}, {"yellow", 0}, {"purple", 0}, {"orange", 0}},
         {"blue", "red", "green", "yellow", "purple", "orange"},
         {1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6}},
        {"green 0.5 and four automatic",
         {{"green", 0.5}, {"blue", 0}, {"red", 0}, {"yellow", 0}, {"purple", 0}},
         {"blue", "red", "yellow", "purple", "green"},
         {0.125, 0.125, 0.125, 0.125, 0.5}},
        {"explicit rates only are kept", {{"red", 0.7}, {"blue", 0.3}}, {"blue", "red"}, {0.3, 0.7}},
    };
    for (const Case& c : cases) {
        Game game;
        for (auto [match, rate] : c.rules)
            game.addRule(std::make_shared<GenerationRuleRandomGem>(game, colour(match), rate));
        game.generationBase->autoRates();
        EXPECT_EQ(matchesOf(*game.generationBase), c.order) << c.name;
        for (std::size_t i = 0; i < c.rates.size(); ++i)
            EXPECT_DOUBLE_EQ(rateOf(game.generationBase->rules[i].get()), c.rates[i]) << c.name << " " << i;
    }
}

TEST(GenerationRules, WeightedDrawWalksTheRunningSum) {
    Game game;
    for (auto [match, rate] :
         std::vector<std::pair<const char*, double>>{{"a", 0.4}, {"b", 0.1}, {"c", 0.3}, {"d", 0.2}})
        game.addRule(std::make_shared<GenerationRuleRandomGem>(game, colour(match), rate));
    // The order is already ascending by rate here, without a call to autoRates().
    EXPECT_EQ(matchesOf(*game.generationBase), (std::vector<std::string>{"b", "d", "c", "a"}));
    expectDraws(*game.generationBase, {0.1, 0.2, 0.3, 0.4}, 5, 200);
    // The rates add up to one, so each of the 200 draws picks a rule and the uses of the single
    // rules add up to the total.
    EXPECT_EQ(game.generationBase->total, 200u);
    unsigned uses = 0;
    for (const auto& rule : game.generationBase->rules)
        uses += rule->uses;
    EXPECT_EQ(uses, 200u);
}

TEST(GenerationRules, RatesMustAddUpToOneWithinTheTolerance) {
    Game off;
    off.addRule(std::make_shared<GenerationRuleRandomGem>(off, colour("red"), 0.5));
    off.addRule(std::make_shared<GenerationRuleRandomGem>(off, colour("blue"), 0.4));
    rt::Random random(1);
    // The sum is 0.9, too far from one. The second attempt makes sure that a failed check is
    // repeated and not remembered as done, and the total below shows that failed calls are not
    // counted as draws.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            off.generationBase->next(random);
            ADD_FAILURE() << "no error at attempt " << attempt;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "GenerationRuleSet: invalid rates");
        }
    }
    EXPECT_EQ(off.generationBase->total, 0u);

    Game empty;
    // A set without rules has a sum of zero and is refused in the same way, instead of returning
    // null.
    EXPECT_THROW(empty.generationBase->next(random), std::invalid_argument);

    // 0.97 passes; a draw above it gives none.
    Game close;
    close.addRule(std::make_shared<GenerationRuleRandomGem>(close, colour("red"), 0.5));
    close.addRule(std::make_shared<GenerationRuleRandomGem>(close, colour("blue"), 0.47));
    expectDraws(*close.generationBase, {0.47, 0.5}, 3, 400);
}

TEST(GenerationRules, AfterSetStartsWithAFiller) {
    Game one;
    one.addRule(std::make_shared<GenerationRuleRandomProperties>(one, colour("!?"), 0.1));
    one.generationAfter->autoRates();
    // One rule was added but the set holds two, since the filler is there from the start. It takes
    // the remaining 1 - 0.1 = 0.9 and so sorts behind the rule. The game's own list does not
    // include it.
    ASSERT_EQ(one.generationAfter->rules.size(), 2u);
    EXPECT_EQ(one.generationAfter->rules[1]->type, "filler");
    EXPECT_DOUBLE_EQ(rateOf(one.generationAfter->rules[1].get()), 0.9);
    EXPECT_EQ(one.rules.size(), 1u);
    EXPECT_EQ(one.generationBase->rules.size(), 0u);

    // 0.6 and 0.7 leave the filler -0.3: the sum passes, the filler is never drawn and takes
    // its share from the rules after it.
    Game two;
    two.addRule(std::make_shared<GenerationRuleRandomProperties>(two, colour("!?"), 0.6));
    two.addRule(std::make_shared<GenerationRuleRandomProperties>(two, colour("!?"), 0.7));
    two.generationAfter->autoRates();
    EXPECT_DOUBLE_EQ(rateOf(two.generationAfter->rules[0].get()), -0.3);
    EXPECT_EQ(two.generationAfter->rules[0]->type, "filler");
    // The running sum goes -0.3, 0.3, 1.0, so the rule with rate 0.6 is drawn only up to 0.3 and
    // the one with 0.7 takes the rest.
    expectDraws(*two.generationAfter, {-0.3, 0.6, 0.7}, 9, 300);
    EXPECT_EQ(two.generationAfter->rules[0]->uses, 0u);
}

TEST(GenerationRules, BeforeSetAsksEachRuleInTurn) {
    // A rule with a fixed answer that counts how often it is asked. The counter is a reference
    // shared by all three rules, so it shows how far the set went.
    class Scripted : public GenerationRule {
    public:
        Scripted(Game& game, bool answer, int& asked)
            : GenerationRule("drop", game, nullptr), answer(answer), asked(asked) {
            // The mode must be set before addRule(), which uses it to choose the set.
            mode = MODE_BEFORE;
        }
        bool canGenerate() override {
            ++asked;
            return answer;
        }
        bool answer;
        int& asked;
    };
    Game game;
    int asked = 0;
    auto no = std::make_shared<Scripted>(game, false, asked);
    auto yes = std::make_shared<Scripted>(game, true, asked);
    auto later = std::make_shared<Scripted>(game, true, asked);
    for (auto& rule : {no, yes, later})
        game.addRule(rule);
    rt::Random random(1);
    EXPECT_EQ(game.generationBefore->next(random), yes.get());
    // Two questions mean that the search stopped at the first rule that agreed and never reached
    // the third.
    EXPECT_EQ(asked, 2);
    yes->answer = false;
    later->answer = false;
    EXPECT_EQ(game.generationBefore->next(random), nullptr);
}

// A stub goal whose public fields the tests change between calls. It owns its gem and hands out a
// plain pointer, so replacing the gem makes earlier pointers invalid.
class Goal : public DroppableGoal {
public:
    std::shared_ptr<Gem> gem = droppable();
    unsigned quantity = 6;
    unsigned collected = 0;
    const Gem* goalGem() const override { return gem.get(); }
    unsigned goalQuantity() const override { return quantity; }
    unsigned goalCollected() const override { return collected; }
};

class DropperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The grid needs its size and its cells before putDroppable() can place gems. Three cells
        // in one row are enough, as the dropper is tested against the number of droppables on the
        // board.
        game.grid->setSize(3, 1);
        for (unsigned x = 0; x < 3; ++x) {
            auto cell = std::make_shared<Cell>();
            cell->gridX = x;
            game.grid->setCell(cell);
        }
        dropper = std::make_shared<GenerationRuleDropper>(game, droppable());
        game.addRule(dropper);
    }
    void putDroppable(int x) {
        auto gem = droppable();
        gem->x = x;
        game.grid->addGem(gem);
    }
    // The calls that answered true, numbered from 1.
    std::vector<int> drops(int calls) {
        std::vector<int> out;
        for (int i = 1; i <= calls; ++i)
            if (dropper->canGenerate())
                out.push_back(i);
        return out;
    }

    Game game;
    Goal goal;
    std::shared_ptr<GenerationRuleDropper> dropper;
};

TEST_F(DropperTest, DropsAfterEachIntervalOfRefusedCalls) {
    EXPECT_EQ(dropper->simultaneous, 2);
    EXPECT_EQ(dropper->interval, 10);
    ASSERT_TRUE(dropper->bind(&goal));
    // Ten refused calls fill the interval and the next one drops, after which the count starts
    // again: 11, 22, 33.
    EXPECT_EQ(drops(33), (std::vector<int>{11, 22, 33}));
}

TEST_F(DropperTest, HoldsWhileTheBoardHasEnoughOrTheGoalIsCovered) {
    ASSERT_TRUE(dropper->bind(&goal));
    // Four refused calls bring the attempts to 4. With two droppables on the board the limit of
    // two at once is reached, and calls refused for that reason do not count, so the attempts are
    // still 4 after thirty more.
    drops(4);
    putDroppable(0);
    putDroppable(1);
    EXPECT_EQ(drops(30), std::vector<int>{});
    EXPECT_EQ(dropper->attempts, 4u);
    // One alive and five collected cover the goal of six.
    game.grid->removeGem(*game.grid->getGem(1, 0));
    goal.collected = 5;
    EXPECT_EQ(drops(30), std::vector<int>{});
    goal.collected = 4;
    // One alive and four collected make five of six, so counting resumes from 4: six refused calls
    // bring it to 10 and the seventh drops. The thirty calls held back by the covered goal added
    // nothing.
    EXPECT_EQ(drops(7), (std::vector<int>{7}));
    goal.collected = 6;
    EXPECT_EQ(drops(30), std::vector<int>{});
}

TEST_F(DropperTest, UnboundOrOtherVariantNeverDrops) {
    EXPECT_EQ(drops(50), std::vector<int>{});
    goal.gem = droppable("red");
    // The goal now asks for "red" while the dropper makes "cyan", so binding is refused and the
    // dropper stays without a goal.
    EXPECT_FALSE(dropper->bind(&goal));
    EXPECT_EQ(drops(50), std::vector<int>{});
}

TEST(GameModel, RulesGoToTheSetTheirModeSelects) {
    Game game;
    auto drop = std::make_shared<GenerationRuleDropper>(game, droppable(), 3, 4);
    auto red = std::make_shared<GenerationRuleRandomGem>(game, colour("red"), 0);
    auto props = std::make_shared<GenerationRuleRandomProperties>(game, colour("!?"), 0.2);
    // The three pointers have different types, so the vector names the base pointer type. The
    // order differs from that of the sets, which lets the saved list show that it follows the
    // order of adding.
    for (const std::shared_ptr<GenerationRule>& rule : std::vector<std::shared_ptr<GenerationRule>>{props, drop, red})
        game.addRule(rule);
    EXPECT_EQ(game.generationBefore->rules.size(), 1u);
    EXPECT_EQ(game.generationBase->rules.size(), 1u);
    EXPECT_EQ(game.generationAfter->rules.size(), 2u);
    // The rates are worked out before saving on purpose: red then has a computed rate of 1, yet it
    // must still be written as 0 so that it stays automatic when loaded.
    game.generationBase->autoRates();
    game.generationAfter->autoRates();
    // Rules in the order added; automatic rates written as 0; no filler.
    EXPECT_EQ(game.toJSON()["generation"], Value::parse(R"([
        {"type": "props", "gem": "!?", "rate": 0.2},
        {"type": "drop", "gem": {"type": "drop", "match": "cyan"}, "simultaneous": 3, "interval": 4},
        {"type": "normal", "gem": "red", "rate": 0.0}])"));

    game.removeRule(*red);
    game.removeRule(*props);
    EXPECT_TRUE(game.generationBase->rules.empty());
    // The one rule left in the after set is the filler, which removing the property rule does not
    // take away. The game's own list keeps only the dropper.
    EXPECT_EQ(game.generationAfter->rules.size(), 1u);
    EXPECT_EQ(game.rules.size(), 1u);
}

TEST(GameModel, DifficultyZeroOrAboveChangesNothing) {
    Game game;
    game.addRule(std::make_shared<GenerationRuleRandomGem>(game, colour("red"), 0.25));
    game.addRule(std::make_shared<GenerationRuleRandomGem>(game, colour("blue"), 0.75));
    rt::Random random(1);
    game.difficulty = 3;
    game.adjustDifficulty(random, {});
    // A difficulty above the range is cut to 1, and the rates stay as they were.
    EXPECT_EQ(game.difficulty, 1);
    EXPECT_DOUBLE_EQ(rateOf(game.generationBase->rules[0].get()), 0.25);
    // -0.5 keeps 0.6 of the picked rate; the only non-goal colour is picked.
    game.difficulty = -0.5;
    game.adjustDifficulty(random, {"red"});
    EXPECT_EQ(matchesOf(*game.generationBase), (std::vector<std::string>{"blue", "red"}));
    // Blue is picked as it is not a goal colour: 0.75 * 0.6 = 0.45. The 0.30 it loses goes to red,
    // 0.25 + 0.30 = 0.55, so the sum stays at one and the set is sorted again with blue first.
    EXPECT_DOUBLE_EQ(rateOf(game.generationBase->rules[0].get()), 0.45);
    EXPECT_DOUBLE_EQ(rateOf(game.generationBase->rules[1].get()), 0.55);
}

} // namespace
