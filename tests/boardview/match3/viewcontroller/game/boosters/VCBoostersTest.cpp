// The in-level boosters of an app's level run: the row by the level's index, the prompt from the
// tap to the consumption, and the prompt's ways to end without a use (no cell, a level that ends
// during the load or while the prompt is open, a second booster while one is being prepared).
#include "match3/viewcontroller/game/boosters/VCBoosters.h"
#include "boardview/support/BoardAppTest.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/Collection.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterTestKillOne.h"
#include "match3/view/game/boosters/VBoosterPrompt.h"
#include "match3/view/game/boosters/VBoosters.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/games/VGameMatch3.h"
#include "match3/view/player/VBooster.h"
#include "match3/viewcontroller/game/games/VCGameMatch3.h"
#include "orvane/promise/CancellationError.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using orvane::Value;

// Shared by all tests here, so their levels differ only in index, in the boosters held and in the
// controllers put on the run.
const Value collectOnly = Value::array({{{"type", "gem"}, {"quantity", 60}, {"gem", "blue"}}});

class VCBoostersTest : public board_test::BoardAppTest {
protected:
    // Needs a run, so call it after play() or begin(). The reference cast throws std::bad_cast if
    // the run carries a null boosters controller.
    match3::VCBoosters& vc() { return dynamic_cast<match3::VCBoosters&>(*run->vcboosters); }
    match3::VBoosterPrompt& prompt() { return dynamic_cast<match3::VBoosterPrompt&>(*screen().vboosterPrompt); }
    // Sets the player's stock of one type. An entry that exists is reused and its quantity
    // overwritten, not added to, so calling it twice with 1 leaves 1. The returned object is the
    // one in the player's collection, which lets a test watch its quantity fall.
    std::shared_ptr<match3::Booster> held(const std::string& type, unsigned quantity) {
        auto booster = app->playerBoosters().getBooster(type);
        if (!booster) {
            booster = match3::CBoosters::createBooster(type);
            app->playerBoosters().all.push_back(booster);
        }
        booster->setQuantity(quantity);
        return booster;
    }
    // Waits out the opening banner.
    void begin(unsigned index = 1) {
        play(collectOnly, 30, index);
        loop.advance(3200);
    }
    // A screen without a row and a row without buttons both give an empty list, since the cast
    // yields null when there is no such row.
    std::vector<std::string> rowTypes() {
        std::vector<std::string> out;
        if (auto* row = dynamic_cast<match3::VBoosters*>(screen().vboosters.get()))
            for (const auto& button : row->vboosters)
                out.push_back(button->booster->type);
        return out;
    }
};

TEST_F(VCBoostersTest, TheRowHoldsTheInLevelBoostersTheLevelsIndexAllows) {
    // All five are in stock, so a button missing below is due to the booster's type or the level's
    // index and not to an empty stock.
    for (const char* type : {"bomb", "killOne", "killHorizontal", "killVertical", "moves"})
        held(type, 1);
    // 12 and 13, then 22 and 23, stand on either side of an index where a button joins the row. At
    // 33 all three are there, while bomb and moves show up in no case although they are held.
    struct Case {
        unsigned index;
        std::vector<std::string> types;
    } const cases[] = {
        {12, {}},
        {13, {"killOne"}},
        {22, {"killOne"}},
        {23, {"killOne", "killHorizontal"}},
        {33, {"killOne", "killHorizontal", "killVertical"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        play(collectOnly, 30, c.index);
        EXPECT_EQ(rowTypes(), c.types);
        if (c.index == 33) {
            auto& row = dynamic_cast<match3::VBoosters&>(*screen().vboosters);
            EXPECT_EQ(row.spacing.gap, 10);
            EXPECT_EQ(row.vboosters[0]->x(), 0);
            // Each button starts where the one before it ends, plus the gap: buttons 80 wide would
            // stand at 0, 90 and 180.
            for (std::size_t i = 1; i < row.vboosters.size(); ++i)
                EXPECT_DOUBLE_EQ(row.vboosters[i]->x(),
                                 row.vboosters[i - 1]->x() + orvane::Container::getWidth(*row.vboosters[i - 1]) + 10);
            // Another object of the same type finds the button.
            match3::BoosterKillLineHorizontal other;
            EXPECT_EQ(row.getVBooster(other), row.vboosters[1].get());
            match3::BoosterKillOne one;
            EXPECT_EQ(row.getVBooster(one), row.vboosters[0].get());
            // The bomb is in stock but has no button in the row, so the lookup must answer null.
            EXPECT_EQ(row.getVBooster(*held("bomb", 1)), nullptr);
        }
        // A screen is built on a reference to its run, so it is taken down before the run is
        // dropped and the next case plays another level in the same app.
        screen().removeFromParent();
        screen().dispose();
        run.reset();
        loop.advance(100);
    }
}

// A screen that spaces its booster buttons as the edition's does.
class WideRowVC : public match3::VCGameMatch3 {
public:
    using VCGameMatch3::VCGameMatch3;
    std::shared_ptr<match3::VGame> createVGame() override {
        auto screen = std::make_shared<match3::VGameMatch3>(*crun);
        // Set before the screen is handed out, so the value is in place for the row, where the
        // test reads it back as spacing.gap.
        screen->boostersGap = 50;
        return screen;
    }
};

TEST_F(VCBoostersTest, AScreenMaySetItsOwnGapBetweenTheButtons) {
    for (const char* type : {"killOne", "killHorizontal", "killVertical"})
        held(type, 1);
    // Must be set before play(), which makes the run and its screen. A controller swapped in later
    // would come too late to choose the screen.
    adjust = [](match3::CGameRun& r) { r.vcgame = std::make_shared<WideRowVC>(r); };
    play(collectOnly, 30, 33);
    auto& row = dynamic_cast<match3::VBoosters&>(*screen().vboosters);
    EXPECT_EQ(row.spacing.gap, 50);
    ASSERT_EQ(row.vboosters.size(), 3u);
    EXPECT_DOUBLE_EQ(row.vboosters[1]->x(), orvane::Container::getWidth(*row.vboosters[0]) + 50);
}

// Follows one use from start to end: the prompt and its bar appear, a cell is selected, the prompt
// is accepted, the bar travels, and only then do the gem and the stock change.
TEST_F(VCBoostersTest, AnAcceptedPromptPlaysTheBarUsesTheBoosterAndConsumesItOnce) {
    auto killOne = held("killOne", 1);
    begin(13);
    ASSERT_NE(screen().vboosterPrompt, nullptr);
    EXPECT_FALSE(prompt().visible());
    auto used = run->cboosters->tryBooster(killOne);
    loop.advance(20);
    ASSERT_TRUE(prompt().visible());
    EXPECT_EQ(prompt().label->text(), "Removes the gem of the cell you choose.");
    EXPECT_NE(prompt().icon, nullptr);
    ASSERT_EQ(vc().vanimations.size(), 1u);
    // The test shares ownership of the animation, because the controller drops its entry at the
    // end and the bar's display is still examined after that.
    auto bar = std::dynamic_pointer_cast<match3::VAnimationBoosterTestKillOne>(vc().vanimations.begin()->second);
    ASSERT_NE(bar, nullptr);
    loop.advance(600);
    EXPECT_DOUBLE_EQ(prompt().alpha(), 1);
    // Once slid in, the bar rests 500 above the bottom edge, which is y 500 on a screen 1000 high.
    EXPECT_NEAR(bar->display->y(), screen().h() - 500, 0.01);

    match3::Cell& target = *run->game->grid->getCell(3, 2);
    // The target is not passed to the prompt: accepting it uses the cell selected in the run's
    // input at that moment.
    run->cinput->select(target);
    auto gem = target.gem;
    prompt().onAccept();
    loop.advance(500);
    // The bar reaches down to the cell in 1 s before the effect.
    EXPECT_EQ(target.gem, gem);
    // Half-way through the bar's travel nothing is paid yet, so accepting alone doesn't consume
    // the booster.
    EXPECT_EQ(killOne->quantity(), 1u);
    // Long enough for the rest of the travel, the effect and the board's answer to it.
    loop.advance(5000);
    EXPECT_TRUE(used.resolved());
    EXPECT_NE(target.gem, gem);
    EXPECT_EQ(killOne->quantity(), 0u);
    EXPECT_TRUE(vc().vanimations.empty());
    EXPECT_FALSE(prompt().visible());
    EXPECT_FALSE(bar->display->visible());
    EXPECT_TRUE(run->cinput->enabled);
}

TEST_F(VCBoostersTest, APromptEndsWithoutAUseWhenNothingIsSelectedOrTheLevelStops) {
    // Two in stock, and still two after every attempt below: none of the four ways to end may
    // consume one.
    auto killOne = held("killOne", 2);
    begin();
    // Accepted with no cell selected: nothing is used.
    auto first = run->cboosters->tryBooster(killOne);
    loop.advance(600);
    run->cinput->unselect();
    prompt().onAccept();
    loop.advance(1000);
    // Ending for want of a cell resolves the promise instead of rejecting it, so a resolved
    // promise is no proof that the booster was used.
    EXPECT_TRUE(first.resolved());
    EXPECT_EQ(killOne->quantity(), 2u);
    EXPECT_TRUE(logHolds("promptBooster: aborting, cell was null"));

    // Rejected: "cancelled", the cancel plays and the animation goes back.
    auto second = run->cboosters->tryBooster(killOne);
    loop.advance(600);
    prompt().onReject();
    loop.advance(20);
    ASSERT_TRUE(second.rejected());
    EXPECT_EQ(second.resolver()->reason().toString(), "cancelled");
    // The promise is rejected at once, but the animation needs this time to go back before its
    // entry is removed.
    loop.advance(600);
    EXPECT_TRUE(vc().vanimations.empty());
    EXPECT_FALSE(prompt().visible());

    // The level stops while the prompt waits: it fades and the cancel plays.
    auto third = vc().promptBooster(killOne);
    loop.advance(600);
    ASSERT_TRUE(prompt().visible());
    vc().promptCancel();
    // A second cancel must do no harm while the first one is still playing out.
    vc().promptCancel();
    loop.advance(20);
    EXPECT_TRUE(third.rejected());
    loop.advance(600);
    EXPECT_FALSE(prompt().visible());
    EXPECT_TRUE(vc().vanimations.empty());
    EXPECT_EQ(killOne->quantity(), 2u);

    // The level stops during the load: no prompt is shown.
    auto fourth = vc().promptBooster(killOne);
    // Switched off after the call but before the loop runs, so the finished load finds the input
    // disabled and must give up before showing anything.
    run->cinput->enabled = false;
    loop.advance(600);
    EXPECT_TRUE(fourth.rejected());
    EXPECT_FALSE(prompt().visible());
    EXPECT_TRUE(vc().vanimations.empty());
    // The controller must also be free again, or it would refuse the next booster.
    EXPECT_FALSE(vc().prompting());
}

TEST_F(VCBoostersTest, ASecondBoosterWhileAPromptIsPreparedIsRefused) {
    auto killOne = held("killOne", 1);
    auto killHorizontal = held("killHorizontal", 1);
    begin();
    auto first = vc().promptBooster(killOne);
    // The loop hasn't run since the first call, so this one arrives while the first is still being
    // prepared.
    auto second = vc().promptBooster(killHorizontal);
    loop.advance(20);
    ASSERT_TRUE(second.rejected());
    // A refusal carries the same reason as a prompt the player rejects, so a caller can handle
    // both alike.
    EXPECT_EQ(second.resolver()->reason().toString(), "cancelled");
    // The first goes on and settles as usual.
    ASSERT_TRUE(prompt().visible());
    // The refused call must not have replaced the booster or added an animation of its own.
    EXPECT_EQ(prompt().booster, killOne);
    EXPECT_EQ(vc().vanimations.size(), 1u);
    prompt().onReject();
    loop.advance(700);
    EXPECT_TRUE(first.rejected());
    EXPECT_TRUE(vc().vanimations.empty());
    // And a new prompt may start after it.
    auto third = vc().promptBooster(killHorizontal);
    loop.advance(600);
    EXPECT_EQ(prompt().booster, killHorizontal);
    prompt().onReject();
    loop.advance(700);
    EXPECT_TRUE(third.rejected());
}

} // namespace
