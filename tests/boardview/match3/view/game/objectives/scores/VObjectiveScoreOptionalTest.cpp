// The score progress: where the stars stand on the bar and around the edition's gauge, how the fill
// follows the score in short steps, when stars grow, and a score objective whose top is 0.
#include "match3/view/game/objectives/scores/VObjectiveScoreOptional.h"
#include "boardview/support/BoardTest.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/objectives/scores/VObjectiveScoreStar.h"
#include "match3/viewcontroller/game/VCGameSet.h"
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "orvane/scene/controls/Progress.h"
#include "orvane/scene/text/Text.h"
#include "pwk/view/game/objectives/VObjectiveScoreOptionalPWK.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using orvane::Value;

class VObjectiveScoreOptionalTest : public board_test::BoardTest {
protected:
    ~VObjectiveScoreOptionalTest() override {
        if (screen) {
            screen->removeFromParent();
            screen->dispose();
        }
    }
    // A match-3 run whose score objective has these thresholds; its bar is the screen's.
    void start(Value scores) {
        m3 = std::make_shared<match3::CGameRunMatch3>();
        match3::VCGameSet::forMatch3(*m3);
        auto played = std::make_shared<match3::Game>();
        played->level->levelData = board_test::boardDocument(
            6, 6, {},
            {{"objectives",
              Value::array({{{"type", "moves"}, {"moves", 12}}, {{"type", "score"}, {"scores", std::move(scores)}}})}});
        m3->init(main, played);
        screen = std::dynamic_pointer_cast<match3::VGame>(m3->vgame);
        root().addChild(screen);
        bar = std::dynamic_pointer_cast<match3::VObjectiveScoreOptional>(screen->vobjectiveScore);
        ASSERT_NE(bar, nullptr);
    }
    double scaleOf(unsigned star) const { return bar->vstars[star]->display->scaleX(); }

    std::shared_ptr<match3::CGameRunMatch3> m3;
    std::shared_ptr<match3::VGame> screen;
    std::shared_ptr<match3::VObjectiveScoreOptional> bar;
};

TEST_F(VObjectiveScoreOptionalTest, TheStarsStandAtTheThresholdsOnTheBarAndAroundTheGauge) {
    start(Value::array({1000, 2000, 3000}));
    EXPECT_EQ(bar->w(), 100);
    ASSERT_EQ(bar->vstars.size(), 3u);
    const double at[] = {33.333, 66.667, 100};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_NEAR(bar->vstars[i]->display->x(), at[i], 0.01) << i;
        EXPECT_EQ(bar->vstars[i]->display->y(), 0) << i;
        EXPECT_DOUBLE_EQ(scaleOf(i), 0.7) << i;
    }

    pwk::VObjectiveScoreOptionalPWK gauge(*m3);
    gauge.setup(match3::VObjectiveData{m3->game, {}, m3->game->objectiveScore});
    ASSERT_EQ(gauge.vstars.size(), 3u);
    EXPECT_EQ(gauge.progress->w(), 212);
    const double cx = gauge.progress->x() + 106;
    const double cy = gauge.progress->y() + 106;
    // The top threshold at the lower right, the first two on the arc from the lower left.
    EXPECT_NEAR(gauge.vstars[2]->display->x() - cx, 60, 0.5);
    EXPECT_NEAR(gauge.vstars[2]->display->y() - cy, 60, 0.5);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_NEAR(std::hypot(gauge.vstars[i]->display->x() - cx, gauge.vstars[i]->display->y() - cy), 85, 1e-6);
    // The first star (1000 of 3000) at −225° + 90°: straight left of the top, up and left.
    EXPECT_NEAR(gauge.vstars[0]->display->x() - cx, 85 * std::cos(-1.25 * M_PI + 0.5 * M_PI), 1e-6);
    // No number on the edition's gauge.
    EXPECT_EQ(gauge.progress->label(), nullptr);
    gauge.dispose();
}

TEST_F(VObjectiveScoreOptionalTest, TheFillFollowsTheScoreAndStarsGrowWhenReached) {
    start(Value::array({1000, 2000, 3000}));
    // At rest from the start, the bar shows the score it starts at.
    EXPECT_EQ(bar->progress->label()->text(), "0");
    // A first gem of 60 fills 2 % and reaches no star.
    bar->playScore(60);
    loop.advance(100);
    EXPECT_NEAR(bar->progress->progress(), 0.02, 1e-9);
    EXPECT_EQ(bar->progress->label()->text(), "60");
    EXPECT_EQ(bar->stars, 0u);
    EXPECT_DOUBLE_EQ(scaleOf(0), 0.7);

    // 900 in all, then one score to 2100: the first two stars grow together in 1 s.
    bar->playScore(840);
    loop.advance(200);
    EXPECT_EQ(bar->stars, 0u);
    bar->playScore(1200);
    EXPECT_EQ(bar->stars, 2u);
    loop.advance(500);
    EXPECT_GT(scaleOf(0), 0.7);
    EXPECT_DOUBLE_EQ(scaleOf(0), scaleOf(1));
    loop.advance(500);
    EXPECT_DOUBLE_EQ(scaleOf(0), 1);
    EXPECT_DOUBLE_EQ(scaleOf(1), 1);
    EXPECT_DOUBLE_EQ(scaleOf(2), 0.7);

    // Past the third threshold the bar stays full and nothing more unlocks.
    bar->playScore(1000);
    loop.advance(1000);
    EXPECT_EQ(bar->stars, 3u);
    bar->playScore(5000);
    loop.advance(200);
    EXPECT_DOUBLE_EQ(bar->progress->progress(), 1);
    EXPECT_EQ(bar->stars, 3u);
    EXPECT_EQ(bar->progress->label()->text(), "8100");
}

TEST_F(VObjectiveScoreOptionalTest, ScoresInQuickSuccessionRetargetTheOneFill) {
    start(Value::array({1000, 2000, 3000}));
    bar->playScore(300);
    loop.advance(40);
    auto tween = bar->tween;
    bar->playScore(300);
    loop.advance(40);
    bar->playScore(300);
    EXPECT_EQ(bar->tween, tween);
    // Heading for the latest total, not yet at rest half-way.
    loop.advance(50);
    EXPECT_GT(bar->progress->progress(), 0.2);
    EXPECT_LT(bar->progress->progress(), 0.3);
    // Still the score it last came to rest at.
    EXPECT_EQ(bar->progress->label()->text(), "0");
    loop.advance(50);
    EXPECT_NEAR(bar->progress->progress(), 0.3, 1e-9);
    EXPECT_EQ(bar->progress->label()->text(), "900");
}

TEST_F(VObjectiveScoreOptionalTest, ATopThresholdOfZeroShowsAnEmptyBar) {
    start(Value::array({0, 0, 0}));
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(bar->vstars[i]->display->x(), 0);
    bar->playScore(50);
    loop.advance(200);
    EXPECT_EQ(bar->progress->progress(), 0);
    EXPECT_FALSE(std::isnan(bar->progress->progress()));
    pwk::VObjectiveScoreOptionalPWK gauge(*m3);
    gauge.setup(match3::VObjectiveData{m3->game, {}, m3->game->objectiveScore});
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_FALSE(std::isnan(gauge.vstars[i]->display->x()));
        EXPECT_FALSE(std::isnan(gauge.vstars[i]->display->y()));
    }
    gauge.dispose();
}

TEST_F(VObjectiveScoreOptionalTest, AScoringDeathMovesTheBarAtOnceWithoutPopups) {
    start(Value::array({1000, 2000, 3000}));
    auto& vc = static_cast<match3::VCObjectives&>(*m3->vcobjectives);
    EXPECT_EQ(vc.vscorePool, nullptr);
    EXPECT_EQ(vc.vcomboPool, nullptr);
    match3::Cell& cell = *m3->game->grid->getCell(0, 0);
    ASSERT_NE(cell.gem, nullptr);
    cell.gem->score = 150;
    EXPECT_EQ(vc.playDeath(*m3->game->objectiveScore, cell), nullptr);
    EXPECT_EQ(bar->score, 150u);
    EXPECT_EQ(vc.playCombo(3, cell), nullptr);
}

} // namespace
