// The end of a level on the edition's screen over an app: a won level's hero, success banner, coin
// credit, bonus and final scene with its tap text, ended by the first tap after the scene has
// played; a lost level has no hero from the screen and no final scene.
#include "boardview/support/BoardAppTest.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/player/Collection.h"
#include "match3/view/game/games/messages/VGameContinueDialog.h"
#include "match3/view/game/games/messages/VGameMessageSuccess.h"
#include "match3/view/game/objectives/VObjectiveCoins.h"
#include "orvane/scene/text/Text.h"
#include "pwk/view/game/games/VGamePWK.h"
#include "pwk/viewcontroller/game/games/VCGamePWK.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvane::Value;

// The edition's screen with the hero's pop-ins written down.
class HeroScreen : public pwk::VGamePWK {
public:
    // The list is shared with the fixture, which reads it while the screen is owned by the run.
    HeroScreen(match3::CGameRun& run, std::shared_ptr<std::vector<std::string>> hero)
        : VGamePWK(run), hero_(std::move(hero)) {}

protected:
    // The base is not called, so the log is the sole trace of the hero and no character is put on
    // the screen.
    void showCharacter(const std::string& expression) override { hero_->push_back("show " + expression); }
    void hideCharacter() override { hero_->push_back("hide"); }

private:
    std::shared_ptr<std::vector<std::string>> hero_;
};

class HeroVCGame : public pwk::VCGamePWK {
public:
    HeroVCGame(match3::CGameRun& run, std::shared_ptr<std::vector<std::string>> hero)
        : VCGamePWK(run), hero_(std::move(hero)) {}
    // Hands the fixture's list on to the screen it makes, which is how the log gets from the test
    // into a screen created inside the run.
    std::shared_ptr<match3::VGame> createVGame() override { return std::make_shared<HeroScreen>(*crun, hero_); }

private:
    std::shared_ptr<std::vector<std::string>> hero_;
};

class VGamePWKAppTest : public board_test::BoardAppTest {
protected:
    VGamePWKAppTest() {
        // Adds just the boosters the player lacks, so a type already in the collection is not
        // entered twice.
        for (const char* type : {"moves", "defuse"})
            if (!app->playerBoosters().getBooster(type))
                app->playerBoosters().all.push_back(match3::CBoosters::createBooster(type));
        // The hero member is declared further down but has a default initializer, so it already
        // exists when this body runs. The lambda takes its own share of the list instead of
        // holding the fixture.
        std::shared_ptr<std::vector<std::string>> into = hero;
        adjust = [into](match3::CGameRun& r) { r.vcgame = std::make_shared<HeroVCGame>(r, into); };
        play(Value::array({{{"type", "gem"}, {"quantity", 60}, {"gem", "blue"}}}), 2);
        // Takes the level past its opening banner: by now the hero has popped in and out, and the
        // log reads "show normal", "hide".
        loop.advance(3200);
    }
    // The cast to a reference throws if the app shows another kind of screen, so a wrong setup
    // stops the test here.
    pwk::VGamePWK& edition() { return dynamic_cast<pwk::VGamePWK&>(screen()); }
    // Marks the gem goal as reached without playing the 60 gems, then has the objectives
    // controller check, which is what sets the end of the level going.
    void meetTheGoal() {
        for (auto& objective : run->game->objectives)
            if (dynamic_cast<match3::ObjectiveGem*>(objective.get()))
                objective->state = match3::Objective::STATE_SUCCESS;
        run->cobjectives->check().done();
    }
    // Steps of 20 ms until the test holds or the time has passed.
    bool until(const std::function<bool()>& holds, double ms = 60000) {
        // The test is asked before each step, so a condition that already holds costs no time, and
        // once more after the loop, so one met on the last step still counts. It may therefore run
        // twice on the same state and should change nothing. The default limit is 60000 / 20 =
        // 3000 steps.
        for (double t = 0; t < ms && !holds(); t += 20)
            loop.advance(20);
        return holds();
    }

    std::shared_ptr<std::vector<std::string>> hero = std::make_shared<std::vector<std::string>>();
};

TEST_F(VGamePWKAppTest, AWonLevelEndsOnTheFirstTapAfterTheFinalSceneHasPlayed) {
    EXPECT_EQ(*hero, (std::vector<std::string>{"show normal", "hide"}));
    meetTheGoal();
    ASSERT_TRUE(until([this] { return shownOf<match3::VGameMessageSuccess>() != nullptr; }));
    EXPECT_EQ(hero->back(), "show win");
    // The backdrop is null until the final scene starts, so it serves as the sign that the scene
    // has begun.
    ASSERT_TRUE(until([this] { return edition().vendBackground != nullptr; }));
    pwk::VGamePWK& s = edition();
    const double H = s.h();
    auto* counter = dynamic_cast<match3::VObjectiveCoins*>(s.vobjectiveCoins.get());
    ASSERT_NE(counter, nullptr);
    EXPECT_DOUBLE_EQ(counter->y(), 0.65 * H);
    ASSERT_NE(s.vendContinue, nullptr);
    EXPECT_EQ(s.vendContinue->text(), "Tap to continue");
    EXPECT_DOUBLE_EQ(s.vendContinue->y(), 0.9 * H);
    EXPECT_NEAR(s.vendContinue->x() + s.vendContinue->width() / 2, s.w() / 2, 1);
    EXPECT_FALSE(s.vendContinue->visible());
    // A tap while the scene plays is ignored.
    tapTogether(s);
    // Both checks are needed: the tap has neither ended the level nor put the screen into its
    // waiting state early.
    EXPECT_FALSE(result.completed());
    EXPECT_FALSE(s.isWaitingForTap());
    ASSERT_TRUE(until([&s] { return s.isWaitingForTap(); }, 5000));
    EXPECT_NEAR(s.vendBackground->alpha(), 0.7, 1e-9);
    EXPECT_DOUBLE_EQ(s.vendContinue->alpha(), 1);
    EXPECT_DOUBLE_EQ(counter->alpha(), 1);
    EXPECT_EQ(hero->back(), "show win");
    // The same tap as before now counts, because the screen is waiting for it. The hero who stayed
    // through the scene leaves with it.
    tapTogether(s);
    const auto won = settled(2000);
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->isSuccess());
    EXPECT_EQ(hero->back(), "hide");
}

TEST_F(VGamePWKAppTest, ALostLevelHasNoHeroFromTheScreenAndNoFinalScene) {
    // The static_cast relies on the level being limited by moves.
    auto& moves = static_cast<match3::ObjectiveMoves&>(*run->game->objectiveLimit);
    moves.moves = 0;
    // The counter was written directly, so its listeners are told by hand before the controller
    // checks the objectives and finds no moves left.
    moves.signalUpdated.dispatch();
    run->cobjectives->check().done();
    ASSERT_TRUE(until([this] { return shownOf<match3::VGameContinueDialog>() != nullptr; }));
    // Closing the dialog turns down the offer to go on, and the level then settles as a failure.
    shownOf<match3::VGameContinueDialog>()->closeByUser();
    const auto lost = settled();
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->isFailure());
    // These two entries come from the opening banner; the loss has added nothing.
    EXPECT_EQ(*hero, (std::vector<std::string>{"show normal", "hide"}));
    EXPECT_EQ(edition().vendBackground, nullptr);
    EXPECT_EQ(edition().vobjectiveCoins, nullptr);
}

TEST_F(VGamePWKAppTest, TheMoveCounterIsDrawnOverTheScoreRingItSitsIn) {
    pwk::VGamePWK& s = edition();
    ASSERT_TRUE(s.vobjectiveScore && s.vobjectiveLimit);
    // Children are drawn in index order, so the higher index lies on top.
    EXPECT_GT(s.getChildIndex(s.vobjectiveLimit.get()), s.getChildIndex(s.vobjectiveScore.get()));
}

} // namespace
