// The coin badge of a dialog over the logged-in app: it shows the player's coins when the dialog
// comes on screen and follows them while it is shown.
#include "match3/view/ui/AppAccount.h"

#include "app/support/BoosterAppTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/model/player/Player.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameCurrency.h"
#include "orvane/minigames/view/VMiniGameDialog.h"

#include <gtest/gtest.h>

namespace {

class AppAccountTest : public booster_testing::BoosterAppTest {};

TEST_F(AppAccountTest, ADialogsCoinBadgeShowsThePlayersCoinsAndFollowsThem) {
    logIn();
    ASSERT_TRUE(ui().account);
    app->player->setPremium(900);
    auto dialog = theme().createDialog<orvane::VMiniGameDialog>();
    dialog->addPremium(theme().createDialogPremium());
    dialog->resize(600, 600);
    ui().showDialog(dialog, true).done();
    advance(1000);
    ASSERT_TRUE(dialog->currencyPremium);
    EXPECT_EQ(dialog->currencyPremium->member, ui().account);
    EXPECT_EQ(dialog->currencyPremium->textLabel(), "900");
    app->player->setPremium(750);
    app->player->signalChanged.dispatch();
    EXPECT_EQ(dialog->currencyPremium->textLabel(), "750");
}

} // namespace
