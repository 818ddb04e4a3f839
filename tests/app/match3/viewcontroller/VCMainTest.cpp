// The main screen's views: the board view in place of the track, the HUD and the dialogue overlay
// and back, the overlay after the HUD has faded, and the characters popped in and replaced.
#include "match3/viewcontroller/VCMain.h"

#include "app/support/MainScreenAppTest.h"
#include "common/PromiseOutcome.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/NullVGame.h"
#include "match3/view/ui/VUI.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::watch;

// A board view that notes its disposal.
class FakeGame : public orvane::Container, public match3::NullVGame {
public:
    explicit FakeGame(int& disposed) : disposed_(disposed) {}
    void dispose() override {
        ++disposed_;
        orvane::Container::dispose();
    }

private:
    int& disposed_;
};

class VCMainTest : public main_testing::MainScreenAppTest {
protected:
    std::vector<bool> shown() { return {vcmain().vtrack->visible(), hud().visible(), vcmain().vdialogue->visible()}; }
};

TEST_F(VCMainTest, TheGameViewReplacesTheTrackOnceAndLeavesWithItsDisposal) {
    start();
    EXPECT_EQ(story.calls, (std::vector<std::string>{"track setup", "dialogue setup"}));
    const auto& layer = ui().root()->layerViews;
    EXPECT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));

    int disposed = 0;
    auto first = std::make_shared<FakeGame>(disposed);
    auto second = std::make_shared<FakeGame>(disposed);
    vcmain().showGame(first).done();
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), first);
    vcmain().showGame(second).done();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(layer->numChildren(), 4);
    EXPECT_EQ(layer->getChildAt(3), second);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    auto back = watch(vcmain().hideGame());
    loop.flush();
    EXPECT_TRUE(back->value);
    EXPECT_EQ(disposed, 2);
    EXPECT_FALSE(second->parent());
    EXPECT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(vcmain().vgame);
}

TEST_F(VCMainTest, TheDialogueComesInAfterTheHudHasFadedAndGoesBeforeItReturns) {
    start();
    auto in = watch(vcmain().showDialogue());
    EXPECT_TRUE(story.calls.size() == 2);
    advance(300);
    advance(20);
    EXPECT_FALSE(hud().visible());
    EXPECT_EQ(story.calls.back(), "dialogue show");
    EXPECT_FALSE(in->settled());
    advance(600);
    EXPECT_TRUE(in->value);

    auto out = watch(vcmain().hideDialogue());
    EXPECT_EQ(story.calls.back(), "dialogue hide");
    advance(1000);
    EXPECT_TRUE(out->value);
    EXPECT_TRUE(hud().visible());
    EXPECT_EQ(hud().alpha(), 1);
}

TEST_F(VCMainTest, TheSameCharacterReplaysItsEntranceAndAnotherReplacesTheView) {
    start();
    auto hero = watch(vcmain().showCharacter());
    const auto view = vcmain().vcharacter;
    ASSERT_TRUE(view);
    EXPECT_FALSE(hero->settled());
    advance(3600);
    EXPECT_TRUE(hero->value);

    auto again = watch(vcmain().showCharacter("hero", "happy", false));
    EXPECT_EQ(vcmain().vcharacter, view);
    EXPECT_TRUE(dynamic_cast<main_testing::FakeCharacter&>(*view).left);
    EXPECT_EQ(dynamic_cast<main_testing::FakeCharacter&>(*view).expression, "happy");
    advance(3600);
    EXPECT_TRUE(again->value);
    EXPECT_EQ(story.characters, 1);
    EXPECT_EQ(story.entrances, 2);

    auto other = watch(vcmain().showCharacter("grandma"));
    EXPECT_NE(vcmain().vcharacter, view);
    EXPECT_FALSE(view->parent());
    EXPECT_EQ(story.characters, 2);
    EXPECT_EQ(story.entrances, 3);
    advance(3600);
    EXPECT_TRUE(other->value);
}

} // namespace
