// The booster economy against the stand-in: buying a pack of 3 from a button at 0 (what the
// server then holds, one spend for two taps), a short balance that opens the shop and leaves the
// dialog, a closed dialog, a picture that does not load, using a booster with and without a level
// and at 0, and counts that only the server's actions change.
#include "match3/controller/player/CPlayerBoosters.h"

#include "app/support/BoosterAppTest.h"
#include "common/PromiseOutcome.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/player/VBoosterPurchaseDialog.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

namespace {

using booster_testing::BoosterAppTest;
using match3::Booster;
using match3::VBooster;
using match3::VBoosterPurchaseDialog;
using orvane::Value;

// Drives the purchase flow as a player would: a preview button starts it, the dialog on top is
// tapped, and the result is read both from the app and from the server's record. Actions reach
// that record when the test saves; until then they wait in queued().
class CPlayerBoostersTest : public BoosterAppTest {
protected:
    // A preview button of the booster, on the screen.
    std::shared_ptr<VBooster> previewButton(const std::shared_ptr<Booster>& shown) {
        VBooster::Data data;
        data.clickFn = [this](const std::shared_ptr<Booster>& b) {
            // The same flow is watched for the test and handed back to the button.
            auto flow = cboosters().toggleOrPurchaseBooster(b);
            clicked = testing_support::watch(flow);
            return flow;
        };
        auto made = vcboosters().createVBooster(shown, false, data);
        // The button has to be on a layer of the scene for the taps sent to it to land.
        ui().root()->layerViews->addChild(made);
        made->setPosition(100, 300);
        return made;
    }
    std::shared_ptr<VBoosterPurchaseDialog> purchaseDialog() {
        // Null when no dialog is open and also when the top one is of another type, so a false
        // result does not prove that the screen is empty.
        return std::dynamic_pointer_cast<VBoosterPurchaseDialog>(topDialog());
    }
    // The stored actions of those names, each without its dates.
    Value storedActions(std::initializer_list<const char*> names) {
        Value out = Value::array();
        // Kept in a local so that the array walked below lives as long as the loop.
        const Value held = record(id());
        // Each action is a copy, since keys are erased from it. The order in the record is kept,
        // which lets a test check that a spend comes before its booster.
        for (Value action : held["storedActions"])
            for (const char* name : names)
                if (action.value("_a", "") == name) {
                    for (const char* key : {"_d", "_t", "opt"})
                        action.erase(key);
                    out.push_back(action);
                }
        return out;
    }
    Value queued() { return app->member->me()->actions; }
    // A member saved once, who then buys the product's coins in the store and logs in again.
    void logInWithCoins(const std::string& product) {
        // The first login and save put the member on the server, where the purchase is then
        // booked. The app learns its new balance only from the second login.
        logIn();
        save();
        buyCoins(product);
        logIn();
    }

    // Empty until a preview button is tapped; a later tap replaces it with its own flow.
    std::shared_ptr<testing_support::Outcome<std::shared_ptr<Booster>>> clicked;
};

TEST_F(CPlayerBoostersTest, BuyingAtZeroSpendsOnceOnTheServerAndSwitchesTheBoosterOn) {
    logInWithCoins("pwk.mplay_1.99usd");
    ASSERT_EQ(app->member->me()->premium(), 2000u);
    const auto bomb = booster("bomb");
    ASSERT_EQ(bomb->quantity(), 0u);

    const auto shown = previewButton(bomb);
    EXPECT_EQ(shown->label()->text(), "+");
    tap(*shown);
    advance(400);
    const auto dialog = purchaseDialog();
    ASSERT_TRUE(dialog);
    // Opening the dialog is noted as one page view, named after the booster.
    EXPECT_EQ(seen.pages, std::vector<std::string>{"booster_bomb"});
    EXPECT_EQ(dialog->title->text(), app->lang.t("boosters.bomb.name"));
    // Compared with the literal text as well, because a key with no translation could match itself
    // in the line above.
    EXPECT_EQ(dialog->title->text(), "Colour bomb");
    EXPECT_EQ(dialog->description->text(), app->lang.t("boosters.bomb.description"));
    EXPECT_EQ(dialog->amount->text(), "x3");
    EXPECT_EQ(dialog->purchase->textLabel(), "Buy");
    EXPECT_EQ(dialog->purchase->textTag(), "1900");
    EXPECT_EQ(dialog->w(), 960);
    EXPECT_EQ(dialog->h(), 1200);
    ASSERT_TRUE(dialog->display);
    // The dialog must use the purchase picture of this booster, not the button's.
    EXPECT_EQ(dialog->display->texture(), app->cassets->getBoosterPurchase(*bomb));
    // Centred on (w / 2, 500): its pivot is its middle.
    EXPECT_EQ(dialog->display->x(), 480);
    EXPECT_EQ(dialog->display->y(), 500);
    EXPECT_EQ(dialog->display->pivotX(), dialog->display->width() / 2);
    // The count sits 250 to the right of the dialog's middle, at 730.
    EXPECT_EQ(dialog->amount->x(), 480 + 250);
    EXPECT_EQ(dialog->amount->y(), 670);
    EXPECT_EQ(dialog->description->y(), 780);
    // The lower index is drawn first, so the text lies over the picture where they overlap.
    EXPECT_LT(dialog->getChildIndex(dialog->display.get()), dialog->getChildIndex(dialog->description.get()));
    EXPECT_GE(seen.premiumFront, 1);

    // Two taps in one frame buy one pack.
    tapTogether(*dialog->purchase, 2);
    advance(600);
    // 2000 - 1900 leaves 100 and the count goes from 0 to 3, so the pair of taps paid for and
    // added one pack.
    EXPECT_EQ(app->member->me()->premium(), 100u);
    EXPECT_EQ(bomb->quantity(), 3u);
    EXPECT_TRUE(bomb->selected());
    EXPECT_EQ(shown->label()->text(), "Y");
    ASSERT_TRUE(clicked->settled());
    // The button's flow resolves with the very booster that was tapped, not a copy.
    EXPECT_EQ(clicked->value, bomb);
    EXPECT_FALSE(purchaseDialog());
    // The dialog is also off the scene, not merely hidden or no longer on top.
    EXPECT_FALSE(dialog->parent());

    save();
    // One spend and one gain, in that order. The price is a negative quantity and its type names
    // the booster and the pack size.
    EXPECT_EQ(storedActions({"/premium", "booster/add"}),
              (Value::array({{{"type", "booster.bomb.3"}, {"quantity", -1900}, {"_a", "/premium"}},
                             {{"type", "bomb"}, {"quantity", 3}, {"reason", "purchase"}, {"_a", "booster/add"}}})));
    const Value held = record(id());
    // The server works out these totals itself from the stored actions, so they show that it
    // accepted both.
    EXPECT_EQ(held["boosters"]["bomb"], 3);
    EXPECT_EQ(held["premium"], 100);
}

TEST_F(CPlayerBoostersTest, AShortBalanceOpensTheShopAndClosingTheDialogCancels) {
    logInWithCoins("pwk.mplay_0.99usd");
    // 1000 is below the pack's price of 1900, so the purchase has to be refused.
    ASSERT_EQ(app->member->me()->premium(), 1000u);
    const auto bomb = booster("bomb");
    const auto shown = previewButton(bomb);
    tap(*shown);
    advance(400);
    const auto dialog = purchaseDialog();
    ASSERT_TRUE(dialog);

    tap(*dialog->purchase);
    advance(400);
    EXPECT_EQ(seen.shopOpened, 1);
    // The same dialog is still on top, so the player can go on with it after the shop.
    EXPECT_EQ(purchaseDialog(), dialog);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(app->member->me()->premium(), 1000u);
    // Refused, so the button may try again: the shop opens again.
    advance(600);
    tap(*dialog->purchase);
    EXPECT_EQ(seen.shopOpened, 2);

    tap(*dialog->close);
    advance(400);
    EXPECT_FALSE(purchaseDialog());
    ASSERT_TRUE(clicked->settled());
    // Closing the dialog settles the flow as a rejection, so a caller waiting on it is not left
    // pending.
    EXPECT_EQ(testing_support::describe(*clicked->reason), "cancelled");
    EXPECT_FALSE(bomb->selected());
    EXPECT_EQ(bomb->quantity(), 0u);
    EXPECT_EQ(shown->label()->text(), "+");
    save();
    // Saved first, so this shows that the refused taps left nothing behind to be sent.
    EXPECT_TRUE(storedActions({"/premium", "booster/add"}).empty());
    EXPECT_EQ(record(id())["premium"], 1000);
}

TEST_F(CPlayerBoostersTest, APictureThatDoesNotLoadShowsNoDialogAndRejectsWithTheLoadsError) {
    logIn();
    // The main atlas is in; every other file is now missing.
    orvane::AssetFolderOptions nowhere;
    nowhere.url = "no-such-folder/";
    // Swapped only after the login, because the app needs its real files to start.
    app->cassets->setFolder(std::make_shared<orvane::LocalFolder>(std::move(nowhere)));
    auto bought = settle(cboosters().purchaseBooster(booster("duo")));
    advance(400);
    ASSERT_TRUE(bought->reason);
    EXPECT_NE(testing_support::describe(*bought->reason).find("load.fileMissing"), std::string::npos)
        << testing_support::describe(*bought->reason);
    // The picture is loaded before the dialog is shown, so a failed load leaves the screen without
    // one.
    EXPECT_FALSE(topDialog());
    // The page view is noted all the same, so it does not depend on the picture.
    EXPECT_EQ(seen.pages, std::vector<std::string>{"booster_duo"});
}

TEST_F(CPlayerBoostersTest, UsingABoosterQueuesItsUseWithTheLevelAndNothingAtZero) {
    logIn();
    match3::EpisodeSet episodes;
    auto episode = std::make_shared<match3::Episode>();
    // The tracking index needs the level's place in its episode and the episode's place in a set,
    // so both have to be joined up.
    episodes.addEpisode(episode);
    std::shared_ptr<match3::Level> level;
    for (int i = 0; i < 3; ++i) {
        level = std::make_shared<match3::Level>();
        episode->addLevel(level);
    }
    // Both parts count from one and are padded with zeros: first episode, third level. `level` is
    // left at the last one made.
    ASSERT_EQ(level->trackingIndex(), "001-0003");
    const auto killOne = booster("killOne");
    killOne->setQuantity(2);
    int changes = 0;
    // Added after the count is set to 2, so that change is not counted.
    killOne->signalChanged.add([&] { ++changes; });

    cboosters().consumeBooster(*killOne, level.get());
    cboosters().consumeBooster(*killOne);
    // The third use finds 0 left: it queues no action, dispatches no change and does not wrap the
    // unsigned count.
    cboosters().consumeBooster(*killOne);
    EXPECT_EQ(killOne->quantity(), 0u);
    EXPECT_EQ(changes, 2);
    Value uses = Value::array();
    for (Value action : queued()) {
        action.erase("_d");
        uses.push_back(action);
    }
    // A use outside a level leaves the "level" key out altogether instead of writing null.
    EXPECT_EQ(uses, (Value::array({{{"type", "killOne"}, {"level", "001-0003"}, {"_a", "booster/use"}},
                                   {{"type", "killOne"}, {"_a", "booster/use"}}})));
}

TEST_F(CPlayerBoostersTest, CountsChangedOnTheDeviceLastOnlyUntilTheNextLogin) {
    logIn();
    booster("bomb")->setQuantity(50);
    save();
    const Value held = record(id());
    // Stays null if the saved list has no bomb, which would fail the comparison with 0.
    Value bombs;
    for (const Value& entry : held["data"]["boosters"])
        if (entry.value("type", "") == "bomb")
            bombs = entry["quantity"];
    // The saved copy holds 0 and not the 50 set on the device, for no action accounts for them.
    EXPECT_EQ(bombs, 0);

    logIn();
    EXPECT_EQ(booster("bomb")->quantity(), 0u);
}

} // namespace
