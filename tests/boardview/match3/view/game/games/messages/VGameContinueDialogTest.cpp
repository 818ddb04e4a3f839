// The continue offer of a lost level in the app: the dialog with its pack, title and unmet
// objectives; a purchase that hides it without a close and gives the moves back; a refused spend
// that opens the shop and keeps it; a close that ends the level; the same offer again after a
// second failure; and the defuse pack's title.
#include "match3/view/game/games/messages/VGameContinueDialog.h"
#include "boardview/support/BoardAppTest.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/view/game/objectives/VObjectives.h"
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using orvane::Value;

class VGameContinueDialogTest : public board_test::BoardAppTest {
protected:
    VGameContinueDialogTest() {
        for (const char* type : {"moves", "defuse"})
            if (!app->playerBoosters().getBooster(type))
                app->playerBoosters().all.push_back(match3::CBoosters::createBooster(type));
    }
    // Two collect goals, the red one met; the opening has played.
    void begin(unsigned coins) {
        app->member->me()->setPremium(coins);
        play(Value::array({{{"type", "gem"}, {"quantity", 60}, {"gem", "blue"}},
                           {{"type", "gem"}, {"quantity", 60}, {"gem", "red"}}}),
             10);
        loop.advance(3200);
        int gems = 0;
        for (auto& objective : run->game->objectives)
            if (dynamic_cast<match3::ObjectiveGem*>(objective.get()) && ++gems == 2)
                objective->state = match3::Objective::STATE_SUCCESS;
    }
    match3::ObjectiveMoves& moves() { return static_cast<match3::ObjectiveMoves&>(*run->game->objectiveLimit); }
    // No move left; the dialog once it is shown, or null.
    match3::VGameContinueDialog* lose() {
        moves().moves = 0;
        moves().signalUpdated.dispatch();
        run->cobjectives->check().done();
        match3::VGameContinueDialog* offer = nullptr;
        for (int i = 0; i < 200 && !offer; ++i) {
            loop.advance(20);
            offer = shownOf<match3::VGameContinueDialog>();
        }
        loop.advance(1000);
        return offer;
    }
    unsigned coins() { return app->member->me()->premium(); }
};

TEST_F(VGameContinueDialogTest, BuyingTheMovesHidesTheDialogWithoutACloseAndPlayGoesOn) {
    begin(1000);
    auto* offer = lose();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->pack.booster->type, "moves");
    EXPECT_EQ(offer->pack.price, 900);
    ASSERT_NE(offer->title, nullptr);
    EXPECT_EQ(offer->title->text(), "Out of moves");
    EXPECT_EQ(offer->vlabel->text(), "Still to do:");
    ASSERT_NE(offer->vobjectives, nullptr);
    EXPECT_EQ(offer->vobjectives->size(), 1u);
    ASSERT_NE(offer->vbooster, nullptr);
    EXPECT_FALSE(offer->vbooster->touchable());
    EXPECT_EQ(offer->vcontinue->textTag(), "900");
    EXPECT_FALSE(run->cinput->enabled);

    bool closed = false;
    offer->signalClosed.add([&closed] { closed = true; });
    // A double tap buys once: the button waits on the first tap's promise.
    tapTogether(*offer->vcontinue, 2);
    EXPECT_EQ(coins(), 100u);
    for (int i = 0; i < 300 && !run->cinput->enabled; ++i)
        loop.advance(20);
    EXPECT_EQ(shownOf<match3::VGameContinueDialog>(), nullptr);
    EXPECT_FALSE(closed);
    EXPECT_EQ(moves().moves, 5u);
    EXPECT_TRUE(run->cinput->enabled);
    EXPECT_FALSE(result.completed());
    EXPECT_EQ(app->playerBoosters().getBooster("moves")->quantity(), 0u);
    EXPECT_EQ(coins(), 100u);

    // A second failure: the same offer at the same price; with 100 coins the shop opens and the
    // dialog stays, and a tap after the balance grew buys.
    auto* again = lose();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pack.price, 900);
    tapTogether(*again->vcontinue);
    EXPECT_EQ(*shops, 1);
    loop.advance(1000);
    EXPECT_EQ(shownOf<match3::VGameContinueDialog>(), again);
    EXPECT_TRUE(again->vcontinue->enabled());
    EXPECT_EQ(moves().moves, 0u);
    EXPECT_EQ(coins(), 100u);
    app->member->me()->setPremium(1100);
    tapTogether(*again->vcontinue);
    for (int i = 0; i < 300 && !run->cinput->enabled; ++i)
        loop.advance(20);
    EXPECT_EQ(coins(), 200u);
    EXPECT_EQ(moves().moves, 5u);
    EXPECT_EQ(*shops, 1);
}

TEST_F(VGameContinueDialogTest, ClosingTheDialogEndsTheLevelInFailure) {
    begin(1000);
    auto* offer = lose();
    ASSERT_NE(offer, nullptr);
    offer->closeByUser();
    const auto lost = settled();
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->isFailure());
    EXPECT_EQ(coins(), 1000u);
}

TEST_F(VGameContinueDialogTest, TheDefusePackHasItsOwnTitle) {
    begin(1000);
    auto& vc = dynamic_cast<match3::VCObjectives&>(*run->vcobjectives);
    auto offer = vc.promptMessageContinue(match3::PackOfBoosters(app->playerBoosters().getBooster("defuse"), 1, 900));
    loop.advance(1000);
    auto* shown = shownOf<match3::VGameContinueDialog>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title->text(), "The bomb went off");
    shown->closeByUser();
    loop.advance(1000);
    ASSERT_TRUE(offer.rejected());
    EXPECT_EQ(offer.resolver()->reason().toString(), "cancelled");
}

} // namespace
