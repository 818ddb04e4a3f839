// The objectives HUD of a match-3 run: the item class of each objective class, the panel's row,
// the counts that move as flights land, the flight's timing, the move counter's text and its
// flights: extra moves flying in, the end-of-level bonus powers flying out to the board.
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "boardview/support/BoardTest.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/DeathFromLimitExcess.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveDroppable.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/model/game/objectives/ObjectiveHidden.h"
#include "match3/model/game/objectives/ObjectiveInfinite.h"
#include "match3/model/game/objectives/ObjectiveLayerCollect.h"
#include "match3/model/game/objectives/ObjectiveLayerSpread.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/game/objectives/ObjectiveScoreOptional.h"
#include "match3/model/game/objectives/ObjectiveTicking.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "match3/view/game/objectives/VObjectiveCoins.h"
#include "match3/view/game/objectives/VObjectiveFly.h"
#include "match3/view/game/objectives/VObjectiveGem.h"
#include "match3/view/game/objectives/VObjectiveHidden.h"
#include "match3/view/game/objectives/VObjectiveLayer.h"
#include "match3/view/game/objectives/VObjectives.h"
#include "match3/view/game/objectives/VObjectivesBackground.h"
#include "match3/view/game/objectives/limits/VObjectiveLimitMoves.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/game/VCGameSet.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "pwk/view/game/objectives/VObjectiveLimitMovesPWK.h"
#include "pwk/viewcontroller/game/objectives/VCObjectivesPWK.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

namespace {

using orvane::Value;

// An objective the view-controller has no item for.
class ObjectiveUnknown : public match3::Objective {
public:
    // The type text takes no part in the choice of item: it is the class that the view-controller
    // doesn't know.
    explicit ObjectiveUnknown(match3::Game& game) : Objective(game, "unknown") {}
};

class VCObjectivesTest : public board_test::BoardTest {
protected:
    // A 6 × 6 board whose left column holds red gems, with these objectives beside 12 moves.
    void start(Value objectives, Value extra = Value::object()) {
        // The board is still unless a test starts something: init() is called but not runGame(),
        // so counts change through the calls a test makes itself.
        m3 = std::make_shared<match3::CGameRunMatch3>();
        match3::VCGameSet::forMatch3(*m3);
        auto played = std::make_shared<match3::Game>();
        // Even a test that passes an empty list has a moves objective, and with it the move
        // counter on the screen.
        objectives.push_back({{"type", "moves"}, {"moves", 12}});
        played->level->levelData = board_test::boardDocument(
            6, 6, [](unsigned x, unsigned y) { return Value(x == 0 ? "red" : ((x + y) % 2 ? "blue" : "green")); },
            {{"objectives", objectives}});
        // Extra entries are written last, so they replace entries of the same name in the
        // document. They must be in before init().
        for (auto& [key, value] : extra.items())
            played->level->levelData[key] = value;
        m3->init(main, played);
        screen = std::dynamic_pointer_cast<match3::VGame>(m3->vgame);
        root().addChild(screen);
    }
    // A test calls start() itself, so there may be no screen to remove.
    ~VCObjectivesTest() override {
        if (screen) {
            screen->removeFromParent();
            screen->dispose();
        }
    }
    match3::VCObjectives& vc() { return static_cast<match3::VCObjectives&>(*m3->vcobjectives); }
    // The screen's game panel, as the theme would give it.
    match3::VObjectives& panel() {
        // Made on first use and then returned again, so repeated calls in a test see the same
        // items. Tests that never ask for it run without a panel.
        if (!screen->vobjectives) {
            screen->vobjectives = std::make_shared<match3::VObjectives>(*m3, match3::VObjectives::GAME);
            screen->addChild(screen->vobjectives);
        }
        return static_cast<match3::VObjectives&>(*screen->vobjectives);
    }
    // Gives the first objective that is an O or derives from it. If there is none it throws, so a
    // reference is never made from null.
    template <class O> O& objective() {
        for (auto& o : m3->game->objectives)
            if (auto* typed = dynamic_cast<O*>(o.get()))
                return *typed;
        throw std::logic_error("no such objective");
    }
    // Column 0 is the red one in start(), so these cells match a goal for red gems. Rows differ in
    // their distance to the panel and so in flight time.
    match3::Cell& red(int y) { return *m3->game->grid->getCell(0, y); }
    // Once the goal is met the label is hidden and the tick takes its place, so a hidden label is
    // reported as "tick" and both states compare as text.
    std::string count(const match3::VObjective& item) { return item.label->visible() ? item.label->text() : "tick"; }

    std::shared_ptr<match3::CGameRunMatch3> m3;
    std::shared_ptr<match3::VGame> screen;
};

TEST_F(VCObjectivesTest, EachObjectiveClassGetsItsItemByExactClass) {
    start(Value::array());
    match3::Game& game = *m3->game;
    auto gem = std::make_shared<match3::Gem>();
    auto layer = std::make_shared<match3::Layer>();
    struct Case {
        std::shared_ptr<match3::Objective> objective;
        std::type_index item;
    };
    // Hidden and layer objectives each have their own item, while a droppable shares the gem's
    // item, and both layer kinds share one.
    const Case cases[] = {
        {std::make_shared<match3::ObjectiveGem>(game, gem), typeid(match3::VObjectiveGem)},
        {std::make_shared<match3::ObjectiveDroppable>(game, gem), typeid(match3::VObjectiveGem)},
        {std::make_shared<match3::ObjectiveHidden>(game, "popsicle"), typeid(match3::VObjectiveHidden)},
        {std::make_shared<match3::ObjectiveLayerCollect>(game, layer), typeid(match3::VObjectiveLayer)},
        {std::make_shared<match3::ObjectiveLayerSpread>(game, layer), typeid(match3::VObjectiveLayer)},
        {std::make_shared<match3::ObjectiveMoves>(game, 3), typeid(match3::VObjectiveLimitMoves)},
        {std::make_shared<match3::ObjectiveCoins>(game), typeid(match3::VObjectiveCoins)},
    };
    for (const Case& c : cases) {
        // These items never go on the stage, so the loop disposes each one itself.
        auto item = vc().createVObjective(*c.objective, "game");
        ASSERT_NE(item, nullptr) << c.objective->type;
        // Comparing type ids demands the exact class. A cast would also accept a class derived
        // from the expected one.
        EXPECT_EQ(std::type_index(typeid(*item)), c.item) << c.objective->type;
        EXPECT_EQ(item->objective, c.objective.get());
        EXPECT_EQ(item->mode, "game");
        item->dispose();
    }
    match3::ObjectiveInfinite infinite(game);
    match3::ObjectiveTicking ticking(game);
    // Null means that the objective is known but has nothing to show, unlike an unknown class,
    // which throws.
    EXPECT_EQ(vc().createVObjective(infinite), nullptr);
    EXPECT_EQ(vc().createVObjective(ticking), nullptr);
    ObjectiveUnknown unknown(game);
    // The inner catch checks the message and throws again, since EXPECT_THROW needs the exception
    // to reach it.
    EXPECT_THROW(
        {
            try {
                vc().createVObjective(unknown);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "createVObjective: class not handled");
                throw;
            }
        },
        std::logic_error);

    match3::ObjectiveMoves moves(game);
    match3::ObjectiveScore score(game);
    match3::ObjectiveScoreOptional optional(game);
    match3::ObjectiveCoins coins(game);
    // These four are kept out of the panel's row even though two of them, moves and coins, do have
    // an item of their own.
    EXPECT_FALSE(vc().isDisplayed(moves));
    EXPECT_FALSE(vc().isDisplayed(score));
    EXPECT_FALSE(vc().isDisplayed(optional));
    EXPECT_FALSE(vc().isDisplayed(coins));
    EXPECT_TRUE(vc().isDisplayed(*cases[0].objective));
}

TEST_F(VCObjectivesTest, TheEditionCountsMovesWithABareNumber) {
    start(Value::array());
    auto& moves = objective<match3::ObjectiveMoves>();
    // A second view-controller beside the run's own, so that both kinds of counter can follow one
    // objective in the same game.
    pwk::VCObjectivesPWK edition(*m3);
    auto engine = vc().createVObjective(moves);
    auto bare = edition.createVObjective(moves);
    ASSERT_NE(dynamic_cast<pwk::VObjectiveLimitMovesPWK*>(bare.get()), nullptr);
    EXPECT_EQ(engine->label->text(), "12 moves");
    EXPECT_EQ(bare->label->text(), "12");
    // The field is changed from outside the game, so the signal the labels listen to has to be
    // sent by hand.
    moves.moves = 0;
    moves.signalUpdated.dispatch();
    EXPECT_EQ(engine->label->text(), "0 moves");
    EXPECT_EQ(bare->label->text(), "0");
    // The screen's own counter follows the same objective.
    auto* counter = dynamic_cast<match3::VObjective*>(screen->vobjectiveLimit.get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->label->text(), "0 moves");
    EXPECT_EQ(screen->getVObjectiveByObjective(moves), counter);
    engine->dispose();
    bare->dispose();
    // Sent once more after both items are disposed: an item still listening would be called here
    // on a dead view.
    moves.signalUpdated.dispatch();
}

TEST_F(VCObjectivesTest, ThePanelListsItsItemsInTheGamesOrderCentredThirtyApart) {
    start(Value::array({{{"type", "gem"}, {"quantity", 5}, {"gem", "red"}},
                        {{"type", "gem"}, {"quantity", 4}, {"gem", "blue"}},
                        {{"type", "hidden"}, {"hiddenType", "popsicle"}, {"quantity", 1}}}));
    auto& row = panel();
    // The level has four objectives with the moves limit, but the limit isn't listed in the panel.
    ASSERT_EQ(row.size(), 3u);
    row.resize(800, 240);
    std::vector<rt::DisplayObject*> items;
    // The moves limit has no item here and gives null, so it is skipped and the three others keep
    // the game's order.
    for (auto& o : m3->game->objectives)
        if (auto* item = row.getVObjectiveByObjective(o.get()))
            items.push_back(item);
    ASSERT_EQ(items.size(), 3u);
    // The position among the children is compared with the game's order, so the order doesn't
    // depend on where the items are drawn.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(row.vwrapper->getChildIndex(items[i]), static_cast<int>(i));
    const double width = items[0]->width();
    // Items are placed by their left edge, so neighbours are one width plus the gap of 30 apart.
    EXPECT_DOUBLE_EQ(items[1]->x() - items[0]->x(), width + 30);
    EXPECT_DOUBLE_EQ(items[2]->x() - items[1]->x(), width + 30);
    const double left = items[0]->x();
    // What is left over to the right of the last item. Equal space on both sides, within a pixel,
    // means that the row is centred.
    const double right = row.vwrapper->w() - (items[2]->x() + items[2]->width());
    EXPECT_NEAR(left, right, 1);
    EXPECT_EQ(row.vwrapper->x(), 30);
    EXPECT_EQ(row.vwrapper->y(), 30);
}

TEST_F(VCObjectivesTest, ABackgroundPanelSizesItsItemsInsideItsPaddingAndItsPictureInsideItsMargins) {
    start(Value::array({{{"type", "gem"}, {"quantity", 5}, {"gem", "red"}}}));
    match3::VObjectivesBackground panel(*m3);
    // Padding moves the items in and margins move the picture in. The two get different values
    // here so that a mix-up would show in the sizes below.
    panel.spacing.setPadding(20);
    panel.spacing.marginL = panel.spacing.marginR = 70;
    auto picture = std::make_shared<rt::Quad>(10, 10);
    panel.addBackground(picture);
    // Index 0 puts the picture behind the items, although it was added after the panel was built.
    EXPECT_EQ(panel.getChildIndex(picture.get()), 0);
    panel.resize(600, 193);
    auto* item = dynamic_cast<match3::VObjective*>(panel.vwrapper->getChildAt(0).get());
    ASSERT_NE(item, nullptr);
    // The height of 193 less a padding of 20 above and below leaves 153.
    EXPECT_EQ(item->h(), 153);
    EXPECT_EQ(picture->x(), 70);
    // The width loses a margin of 70 on both sides, 600 − 140 = 460, while the height stays whole,
    // as no margin was set above or below.
    EXPECT_DOUBLE_EQ(picture->width(), 600 - 140);
    EXPECT_DOUBLE_EQ(picture->height(), 193);
    panel.cleanup();
}

TEST_F(VCObjectivesTest, ADialogPanelWithTheFlagListsOnlyUnmetObjectives) {
    start(Value::array(
        {{{"type", "gem"}, {"quantity", 5}, {"gem", "red"}}, {{"type", "gem"}, {"quantity", 4}, {"gem", "blue"}}}));
    auto& met = objective<match3::ObjectiveGem>();
    // The state is set by hand before the panels are built, because the list of items is checked
    // right after construction.
    met.state = match3::Objective::STATE_SUCCESS;
    match3::VObjectives all(*m3, match3::VObjectives::DIALOG, false);
    match3::VObjectives unmet(*m3, match3::VObjectives::DIALOG, true);
    // The moves limit isn't counted in either panel, so the numbers are those of the gem goals
    // alone.
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(unmet.size(), 1u);
    EXPECT_EQ(unmet.getVObjectiveByObjective(&met), nullptr);
    all.cleanup();
    unmet.cleanup();
}

TEST_F(VCObjectivesTest, CountsDropAsEachFlightLandsAndTheTickFollowsTheLast) {
    start(Value::array({{{"type", "gem"}, {"quantity", 5}, {"gem", "red"}}}));
    auto& goal = objective<match3::ObjectiveGem>();
    // The panel is asked for before the deaths, so the flights have an item to land on.
    auto* item = panel().getVObjectiveByObjective(&goal);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(count(*item), "5");
    // Two gems dying together: both fly at once, the count waits for each landing.
    auto first = vc().playDeath(goal, red(0));
    auto second = vc().playDeath(goal, red(5));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto& fly = static_cast<match3::VObjectiveFly&>(*item);
    // The number in flight goes up at take-off, while the label still shows 5 until a landing.
    EXPECT_EQ(fly.flying, 2);
    EXPECT_EQ(count(*item), "5");
    const double firstEnds = first->totalTime();
    const double secondEnds = second->totalTime();
    // The check needs two separate landings. If both flights took equally long, the count would
    // drop by two at once and "4" would never be seen.
    ASSERT_NE(firstEnds, secondEnds);
    // Flight times are in seconds and the loop counts milliseconds. The extra 20 ms carry it just
    // past the landing.
    loop.advance(std::min(firstEnds, secondEnds) * 1000 + 20);
    EXPECT_EQ(count(*item), "4");
    // The loop already stands at the first landing, so the difference between the two times is
    // what remains until the second.
    loop.advance(std::fabs(firstEnds - secondEnds) * 1000 + 20);
    EXPECT_EQ(count(*item), "3");
    EXPECT_EQ(fly.flying, 0);
    // Three more deaths take the count from 3 to 0 and complete the goal of 5.
    for (int y = 1; y <= 3; ++y)
        vc().playDeath(goal, red(y));
    // Long enough for the three flights to land, whatever their distance.
    loop.advance(4000);
    EXPECT_EQ(count(*item), "tick");
    EXPECT_TRUE(item->complete->visible());
    // Ghosts are gone once landed.
    EXPECT_EQ(panel().vwrapper->numChildren(), 1);
}

TEST_F(VCObjectivesTest, ADynamicCountShowsWhatIsOnTheBoardPlusWhatFlies) {
    start(Value::array({{{"type", "gem"}, {"mode", "dynamic"}, {"quantity", 7}, {"gem", "red"}}}));
    auto& goal = objective<match3::ObjectiveGem>();
    auto* shown = panel().getVObjectiveByObjective(&goal);
    ASSERT_NE(shown, nullptr);
    // The dynamic quantity is set here and sent by signal, since no rules engine is running to
    // count the board.
    goal.quantity = 7;
    goal.signalUpdated.dispatch();
    EXPECT_EQ(count(*shown), "7");
    vc().playDeath(goal, red(0));
    vc().playDeath(goal, red(1));
    EXPECT_EQ(static_cast<match3::VObjectiveFly&>(*shown).flying, 2);
    // Take-off alone doesn't rewrite the label. It stays at 7 until the next signal or landing.
    EXPECT_EQ(count(*shown), "7");
    // Six left on the board, two in the air.
    goal.quantity = 6;
    goal.signalUpdated.dispatch();
    // The label shows the board's quantity plus the gems in flight: 6 + 2 = 8.
    EXPECT_EQ(count(*shown), "8");
    loop.advance(4000);
    // With nothing left in the air the sum is down to the quantity itself.
    EXPECT_EQ(count(*shown), "6");
}

TEST_F(VCObjectivesTest, AShapeGhostGrowsMoreAndLandsAHundredPixelsAcross) {
    start(Value::array(
        {{{"type", "hidden"},
          {"quantity", 1},
          {"hidden", {{"type", "bone"}, {"shapes", Value::array({{{"ref", {2, 2}}, {"rect", {1, 2}}}})}}}}}));
    auto& goal = objective<match3::ObjectiveHidden>();
    auto* item = panel().getVObjectiveByObjective(&goal);
    ASSERT_NE(item, nullptr);
    // The ghost is added behind the existing children, so this count is also its index.
    const int before = item->numChildren();
    auto flight = vc().playDeathLayer(goal, *m3->game->grid->getCell(2, 2));
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(item->numChildren(), before + 1);
    // Holding the ghost keeps it readable after the flight has taken it off the item.
    auto ghost = item->getChildAt(before);
    // The plain shape is two cells high: 228 pixels, twice the icon's square and more.
    auto& fly = static_cast<match3::VObjectiveFly&>(*item);
    // Two cells of 114 pixels are 228, and a scale of 100 / 228, about 0.44, brings them down to
    // 100.
    EXPECT_NEAR(fly.flyFinalScale, 100.0 / 228, 1e-9);
    EXPECT_DOUBLE_EQ(fly.flyAppearDuration, 0.8);
    double largest = 0, last = 0;
    // Runs until the ghost has left the item. The limit of 10,000 ms ends the loop if it never
    // does.
    while (item->numChildren() > before && loop.now() < 10000) {
        // Steps of 5 ms are fine enough to meet the peak of the scale within the tolerance checked
        // below.
        loop.advance(5);
        largest = std::max(largest, ghost->scaleX());
        // The last scale is taken only while the ghost is still on the item, so it is the size
        // just before landing and not what is left after removal.
        if (item->numChildren() > before)
            last = ghost->scaleX();
    }
    EXPECT_NEAR(largest, 1.3, 1e-3);
    EXPECT_NEAR(last, 100.0 / 228, 0.02);
    // The goal asked for a single shape, so its one landing completes it.
    EXPECT_EQ(count(*item), "tick");
}

TEST_F(VCObjectivesTest, TheCoinCreditCountsUpWhileElevenCoinsFly) {
    start(Value::array());
    auto& coins = objective<match3::ObjectiveCoins>();
    // The level sets nothing for coins, so 50 is the amount the objective has from the start.
    ASSERT_EQ(coins.coins, 50u);
    auto item = std::dynamic_pointer_cast<match3::VObjectiveCoins>(vc().createVObjective(coins));
    ASSERT_NE(item, nullptr);
    // The item is entered as the screen's coin counter and also put on the stage, as the flying
    // coins are added to the screen beside it.
    screen->vobjectiveCoins = item;
    screen->addChild(item);
    EXPECT_EQ(item->iconLabel->text(), "0");
    const int before = screen->numChildren();
    auto credit = item->playIntialCollect({540, 960}, 50);
    // Fifty coins are shown by eleven flying ones. The number of particles isn't the amount
    // credited.
    EXPECT_EQ(screen->numChildren() - before, 11);
    EXPECT_NEAR(credit->totalTime(), 1.5, 1e-9);
    loop.advance(1250);
    // At 1250 ms the label is still counting. It reaches 50 by 1350 ms, before the whole credit
    // ends at 1.5 s.
    EXPECT_NE(item->iconLabel->text(), "50");
    loop.advance(100);
    EXPECT_EQ(item->iconLabel->text(), "50");
    loop.advance(300);
    // At 1650 ms the flight is over and the screen is back to the children it had before.
    EXPECT_EQ(screen->numChildren(), before);
    EXPECT_EQ(match3::Match3Theme::getCoinsToParticlesNumber(5), 5u);
    // Even a single coin is shown by five particles, so small amounts don't go below that number.
    EXPECT_EQ(match3::Match3Theme::getCoinsToParticlesNumber(1), 5u);
}

TEST_F(VCObjectivesTest, TheSuccessCreditsTheCoinsBelowTheBoardAndSettlesWhenTheyLand) {
    start(Value::array());
    // The screen has no coin counter until the success is played, which creates one and adds it.
    EXPECT_EQ(screen->vobjectiveCoins, nullptr);
    auto done = vc().playSuccessObjectives();
    auto counter = std::dynamic_pointer_cast<match3::VObjectiveCoins>(screen->vobjectiveCoins);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->parent(), screen.get());
    EXPECT_DOUBLE_EQ(counter->y(), 0.8 * screen->h());
    // The position is the left edge, so half the width is added to compare the counter's middle
    // with the screen's.
    EXPECT_NEAR(counter->x() + orvane::Container::getWidth(*counter) / 2, screen->w() / 2, 1);
    loop.advance(1400);
    // The promise follows the credit's 1.5 s: still pending at 1400 ms and resolved by 1600 ms.
    EXPECT_FALSE(done.completed());
    loop.advance(200);
    EXPECT_TRUE(done.resolved());
    EXPECT_EQ(counter->iconLabel->text(), "50");
}

TEST_F(VCObjectivesTest, BonusCoinsLandOneByOneOnTheObjectivesTotal) {
    start(Value::array());
    auto& coins = objective<match3::ObjectiveCoins>();
    auto item = std::dynamic_pointer_cast<match3::VObjectiveCoins>(vc().createVObjective(coins));
    screen->vobjectiveCoins = item;
    screen->addChild(item);
    // The label is set to where it would stand with two coins still to land: 55 − 2 = 53.
    item->iconLabel->setText("53");
    // Two power gems died; the objective has counted both.
    coins.coins = 55;
    auto first = vc().playDeath(coins, red(0));
    auto second = vc().playDeath(coins, red(5));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // From now on the label is the objective's total less what is still in flight, so it ends at
    // 55 however the coins land.
    EXPECT_EQ(item->flying, 2);
    const double early = std::min(first->totalTime(), second->totalTime());
    const double late = std::max(first->totalTime(), second->totalTime());
    // The two landings must be apart for the middle value of 54 to be seen.
    ASSERT_LT(early, late);
    loop.advance(early * 1000 + 20);
    // One coin is still in the air: 55 − 1 = 54.
    EXPECT_EQ(item->iconLabel->text(), "54");
    loop.advance((late - early) * 1000 + 20);
    EXPECT_EQ(item->iconLabel->text(), "55");
}

TEST_F(VCObjectivesTest, ExtraMovesFlyOneSquareForFiveSecondsIntoTheEnginesCounter) {
    start(Value::array());
    auto counter = std::dynamic_pointer_cast<match3::VObjectiveLimit>(screen->vobjectiveLimit);
    ASSERT_NE(counter, nullptr);
    auto from = root().addChild(std::make_shared<rt::Quad>(10, 10));
    const int before = counter->numChildren();
    auto flight = counter->playExtend(5, from);
    // One square flies although five moves are added: the amount doesn't set the number of
    // squares.
    EXPECT_EQ(counter->numChildren(), before + 1);
    EXPECT_NEAR(flight->totalTime(), 5, 1e-9);
    loop.advance(5100);
    // The square has been removed from the counter after landing, so nothing is left over for the
    // next flight.
    EXPECT_EQ(counter->numChildren(), before);
}

TEST_F(VCObjectivesTest, TheEditionsCounterWithoutItsParticleWaitsTheFlightsTimeAndFliesNoSquare) {
    start(Value::array());
    pwk::VCObjectivesPWK edition(*m3);
    // This counter comes from the edition and isn't the one the screen made, so the test puts it
    // on the stage and takes it off again.
    auto counter = std::dynamic_pointer_cast<match3::VObjectiveLimit>(
        edition.createVObjective(objective<match3::ObjectiveMoves>()));
    ASSERT_NE(counter, nullptr);
    screen->addChild(counter);
    auto from = root().addChild(std::make_shared<rt::Quad>(10, 10));
    const int before = counter->numChildren();
    auto flight = counter->playExtend(5, from);
    ASSERT_NE(flight, nullptr);
    // No child is added, as there is no particle to fly.
    EXPECT_EQ(counter->numChildren(), before);
    // A tween is still returned, lasting as long as the flight would, so code that waits on it
    // keeps its timing.
    EXPECT_NEAR(flight->totalTime(), pwk::VObjectiveLimitMovesPWK::FLY_TIME, 1e-9);
    loop.advance(1400);
    // Pending at 1400 ms and complete at 1600 ms, so the wait really runs on the loop's clock.
    EXPECT_FALSE(flight->isComplete());
    loop.advance(200);
    EXPECT_TRUE(flight->isComplete());
    counter->removeFromParent(true);
}

TEST_F(VCObjectivesTest, ABonusDeathFliesItsPowerFromTheCounterAndVanishesOnceItHasLanded) {
    start(Value::array());
    auto counter = std::dynamic_pointer_cast<match3::VObjectiveLimit>(screen->vobjectiveLimit);
    ASSERT_NE(counter, nullptr);
    // The gem and its view are looked up separately: the test writes the death into the model and
    // then plays it on the view.
    match3::Gem& dying = *red(0).gem;
    auto* view = dynamic_cast<match3::VGem*>(m3->vcgem->getVGemOnGrid(dying));
    ASSERT_NE(view, nullptr);
    // The power that takes its place: another of the board's gems will do for its picture.
    auto death = std::make_shared<match3::DeathFromLimitExcess>(dying);
    death->respawn = std::make_shared<match3::Spawn>(red(5).gem);
    // The death and the dead state are set by hand, before playDeath(), as there is no rules
    // engine running to do it.
    dying.death = death;
    dying.isAlive = false;
    const int before = counter->numChildren();
    const auto played = view->playDeath();
    ASSERT_NE(played.tween, nullptr);
    // The ghost of the power flies inside the counter, from its label.
    ASSERT_EQ(counter->numChildren(), before + 1);
    EXPECT_NE(std::dynamic_pointer_cast<match3::VGem>(counter->getChildAt(before)), nullptr);
    // The dying gem keeps its full size while the power is on its way, so its cell doesn't look
    // empty before the landing.
    EXPECT_DOUBLE_EQ(view->scaleX(), 1);
    loop.advance(1200);
    // After 1200 ms the flight is still under way and the gem is unchanged. By 1500 ms it has
    // landed and the gem is gone.
    EXPECT_FALSE(played.tween->isComplete());
    EXPECT_DOUBLE_EQ(view->scaleX(), 1);
    loop.advance(300);
    EXPECT_TRUE(played.tween->isComplete());
    EXPECT_EQ(counter->numChildren(), before);
    // The view vanishes by its scale. The test doesn't expect it to leave the board.
    EXPECT_DOUBLE_EQ(view->scaleX(), 0);
    EXPECT_DOUBLE_EQ(view->scaleY(), 0);
}

// A board gem whose fly from the move counter can be played.
class CounterFlyGem : public match3::VGem {
public:
    using VGem::playAppearFlyFromLimit;
};

TEST_F(VCObjectivesTest, AGemFlownFromTheCounterStartsSmallOnItsLabelAndLandsOnItsCellAfterOneAndAHalfSeconds) {
    start(Value::array());
    auto* counter = dynamic_cast<match3::VObjectiveLimit*>(screen->vobjectiveLimit.get());
    ASSERT_NE(counter, nullptr);
    // The view is built by hand, so it also needs its screen and grid set below before it can fly:
    // the start comes from the screen's counter and the end from the grid's layers.
    auto flown = std::make_shared<CounterFlyGem>();
    match3::Cell& cell = *m3->game->grid->getCell(3, 4);
    flown->setup(*m3->game->grid, static_cast<match3::VCGem&>(*m3->vcgem), *cell.gem);
    flown->vgame = screen.get();
    flown->vgrid = screen->vgrid.get();
    const auto& layers = *screen->vgrid->vgridLayers;
    // It starts in the gem layer, moves to the foreground for the flight, and must be back here
    // once it has landed.
    layers.layerGems->addChild(flown);
    auto flight = flown->playAppearFlyFromLimit();
    ASSERT_NE(flight, nullptr);
    // One frame in: still on the label, a third of its size.
    loop.advance(17);
    ASSERT_EQ(flown->parent(), layers.layerForeground.get());
    // The label and the gem have different parents, so the label's origin goes through global
    // coordinates into the foreground layer's before the two are compared.
    const rt::Point label = layers.layerForeground->globalToLocal(counter->label->localToGlobal({0, 0}));
    EXPECT_NEAR(flown->x(), label.x, 3);
    EXPECT_NEAR(flown->y(), label.y, 3);
    // The range leaves room for the little growth that happens in the first frame.
    EXPECT_GT(flown->scaleX(), 0.3);
    EXPECT_LT(flown->scaleX(), 0.45);
    loop.advance(383);
    // At 17 + 383 = 400 ms the gem has reached full size but is still on its way, so growing ends
    // well before the flight does.
    EXPECT_NEAR(flown->scaleX(), 1, 1e-9);
    EXPECT_TRUE(flown->isTweeningPosition);
    loop.advance(1100);
    // The flag is cleared by 1500 ms, when the gem has landed and belongs to its cell again.
    EXPECT_FALSE(flown->isTweeningPosition);
    EXPECT_EQ(flown->parent(), layers.layerGems.get());
    EXPECT_DOUBLE_EQ(flown->x(), match3::VGem::toPixels(3));
    EXPECT_DOUBLE_EQ(flown->y(), match3::VGem::toPixels(4));
    flown->removeFromParent(true);
}

// A plain flier between two quads on the stage, to time the flight's stages.
class FlightTest : public VCObjectivesTest {
protected:
    // The flier sits at the root's origin and is never moved, so the ghost's position can be
    // compared directly with those of the two quads.
    FlightTest() {
        start(Value::array());
        // The size fixes the screen's centre at (540, 960), which the flight's waiting time
        // depends on.
        screen->resize(1080, 1920);
        flier = std::make_shared<match3::VObjectiveFly>(*m3);
        root().addChild(flier);
        ghost = flier->addChild(std::make_shared<rt::Quad>(10, 10));
        from = root().addChild(std::make_shared<rt::Quad>(1, 1));
        to = root().addChild(std::make_shared<rt::Quad>(1, 1));
    }
    // The flier is disposed here, before the base class takes down the screen.
    ~FlightTest() override { flier->dispose(); }

    std::shared_ptr<match3::VObjectiveFly> flier;
    std::shared_ptr<rt::DisplayObject> ghost, from, to;
};

TEST_F(FlightTest, AGhostFarFromTheCentreWaitsBeforeItAppears) {
    // 1000 pixels left of the screen's centre (540, 960).
    from->setPosition(-460, 960);
    // The target lies straight above the start, 1000 pixels away, which gives the travel time
    // below.
    to->setPosition(-460, 960 - 1000);
    auto flight = flier->playFly(ghost, *from, *to);
    // The ghost is put on its start point by the call itself, before any frame has run.
    EXPECT_DOUBLE_EQ(ghost->x(), -460);
    // Still inside the wait of 600 ms: neither the position nor the scale has changed.
    loop.advance(550);
    EXPECT_DOUBLE_EQ(ghost->x(), -460);
    EXPECT_DOUBLE_EQ(ghost->scaleX(), 1);
    // At 850 ms the ghost is in its appearing stage, which runs from 600 to 950 ms. It grows and
    // drifts left, away from the centre.
    loop.advance(300);
    EXPECT_LT(ghost->x(), -460);
    EXPECT_GT(ghost->scaleX(), 1);
    // Wait 0.6, appear 0.35, travel 0.3 + 0.0006 × 1000.
    EXPECT_NEAR(flight->totalTime(), 0.6 + 0.35 + 0.9, 1e-9);
}

TEST_F(FlightTest, AGhostAtTheCentreMovesAtOnceAndAStraightUpFlightPassesAboveItsStart) {
    from->setPosition(540, 960);
    to->setPosition(540, 460);
    auto flight = flier->playFly(ghost, *from, *to);
    // A start at the centre has no wait, so the ghost is already growing after 50 ms.
    loop.advance(50);
    EXPECT_GT(ghost->scaleX(), 1);
    // The stages add up to 0.35 + 0.3 + 0.3 = 0.95 s, with no part for waiting.
    EXPECT_NEAR(flight->totalTime(), 0.35 + 0.3 + 0.0006 * 500, 1e-9);
    // Up through 50 pixels above the start with no sideways bend.
    bool passed = false;
    // Steps of 1 ms up to 1050 ms cover the whole flight of 950 ms, so a brief bend to the side
    // would be caught by the check on x.
    for (int i = 0; i < 1000; ++i) {
        loop.advance(1);
        // The y axis points down, so a value below 910 is more than 50 pixels above the start at
        // 960.
        passed = passed || ghost->y() < 910;
        EXPECT_NEAR(ghost->x(), 540, 1e-6);
    }
    EXPECT_TRUE(passed);
    loop.advance(2000);
    EXPECT_DOUBLE_EQ(ghost->x(), 540);
    EXPECT_DOUBLE_EQ(ghost->y(), 460);
    // This flier sets no final scale of its own, so the ghost lands at the size it began with.
    EXPECT_DOUBLE_EQ(ghost->scaleX(), 1);
}

} // namespace
