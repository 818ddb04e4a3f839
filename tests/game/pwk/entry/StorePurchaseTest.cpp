// Buying coins in the booted edition as the game program wires it: the desktop store made from the
// sample settings (their catalogue and test key), the purchase sheet in French, the verification
// at the configuration's payment route under the stand-in's REST endpoint, the server's credit
// reaching the HUD, a cancel that changes nothing, a purchase cut off by closing the game and
// credited once at the next start, a store that cannot price, and coins spent on a lives refill.
#include "game/support/EntryTest.h"

#include "common/SourceRoot.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/player/Player.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/shop/VShop.h"
#include "match3/view/ui/VLives.h"
#include "match3/view/ui/VPremium.h"
#include "match3/view/ui/VUI.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameLoading.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/payment/PaymentAPIMobile.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/entry/GameProgram.h"
#include "pwk/view/shop/VPricePoint.h"
#include "runtime/native/DesktopStoreBilling.h"
#include "runtime/native/Settings.h"
#include "services/StandInServer.h"

#include <gtest/gtest.h>

namespace game_testing {
namespace {

// The one pack these tests buy; tile() looks it up by this id.
constexpr const char* PACK = "pwk.mplay_4.99usd";
// What a purchase of PACK adds to the balance: 5500 coins, the figure expected on the sheet, on
// the server and in the HUD.
constexpr std::int64_t COINS = 5000 + 500;

// A button without a label gives an empty text, so a comparison fails with a readable message
// instead of an exception.
std::string label(const orvane::Button& button) {
    return button.textLabel().value_or("");
}

// Extends the entry fixture with a desktop store and helpers that find dialogs, tiles and balances
// in the running game. The helpers go through the current entry on every call and keep no
// pointers, so they stay valid when a test closes the game and boots again. They do need a booted
// entry.
class StorePurchaseTest : public EntryTest {
protected:
    StorePurchaseTest() {
        // The stand-in also checks the store's signature.
        standIn->stop();
        // Takes the place of the server stopped just above, with the two public keys it needs to
        // check purchases. This happens in the constructor, before a test can boot a game against
        // it.
        standIn = services_testing::startStandIn(data.path() / "server", 4, testsupport::sourceRoot() / "content",
                                                 [](devserver::Settings& settings) {
                                                     settings.assetsDir = testsupport::sourceRoot() / "assets";
                                                     settings.verifPublicKeyPem = fixture("test_verif_public.pem");
                                                     settings.storePublicKeyPem = fixture("test_store_public.pem");
                                                 });
        // The settings file as the program reads it: its test key named beside it.
        pwk::GameProgram::mergeSettings(testsupport::sourceRoot() / "settings.sample.json");
    }
    // Closes the game while this class's members still exist. Left to the base class, the entry
    // would outlive the billing member declared here.
    ~StorePurchaseTest() override { entry.reset(); }

    // The wanted number of readies counts all boots of the test so far, not those of this call.
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    pwk::CMainPWK& boot(int readiesWanted = 1) {
        // The store is made once and reused by later boots, so purchases it holds survive the
        // closing of the game, as they would in a real store. It is made here and not in the
        // constructor so that a test can still change the settings first.
        if (!billing)
            billing = pwk::GameProgram::makeBilling();
        wiring.billing = billing;
        startEntry();
        EXPECT_TRUE(runUntilReadies(readiesWanted)) << orvane::Log::logs();
        settleDialogs();
        return *entry->game();
    }
    std::shared_ptr<orvane::MiniGameUI> ui() {
        return std::dynamic_pointer_cast<orvane::MiniGameUI>(entry->game()->ui);
    }
    std::shared_ptr<orvane::VMiniGameDialogViewStack> stack() { return ui()->root()->layerDialogs; }
    // Searches the whole stack and not just the top, so the shop is found even under an alert.
    // Gives null when it is not open.
    std::shared_ptr<orvane::VMiniGameDialog> shopDialog() {
        for (const auto& view : stack()->views)
            if (auto dialog = std::dynamic_pointer_cast<orvane::VMiniGameDialog>(view))
                if (std::dynamic_pointer_cast<match3::VShop>(dialog->view))
                    return dialog;
        return nullptr;
    }
    std::shared_ptr<pwk::VPricePoint> tile(const std::string& id) {
        const auto dialog = shopDialog();
        const auto grid = dialog ? std::dynamic_pointer_cast<match3::VShop>(dialog->view) : nullptr;
        // A missing shop leaves grid null, which ends the loop before its first step and gives
        // null like an unknown id.
        for (int i = 0; grid && i < grid->vpricepoints->numChildren(); ++i)
            if (auto found = std::dynamic_pointer_cast<pwk::VPricePoint>(grid->vpricepoints->getChildAt(i)))
                if (found->paymentItem && found->paymentItem->id == id)
                    return found;
        return nullptr;
    }
    // Gives null both for an empty top and for a dialog of another class, so it can be polled
    // while dialogs change.
    template <class T> std::shared_ptr<T> current() { return std::dynamic_pointer_cast<T>(stack()->current); }
    // The purchase-complete dialog, an alert's subclass apart.
    std::shared_ptr<orvane::VMiniGameDialogMessage> complete() {
        // The cast also accepts subclasses, so an alert would pass for the purchase-complete
        // dialog without the second test, and an error could be taken for a credit.
        const auto shown = current<orvane::VMiniGameDialogMessage>();
        return shown && !std::dynamic_pointer_cast<orvane::VMiniGameDialogAlert>(shown) ? shown : nullptr;
    }
    std::shared_ptr<orvane::VMiniGameDialogMessage> errorBox() {
        const auto root = ui()->root();
        // Looks only at the direct children of the root, last one first. Dialogs in the stack sit
        // in a layer below the root and are not found here.
        for (int i = root->numChildren() - 1; i >= 0; --i)
            if (auto box = std::dynamic_pointer_cast<orvane::VMiniGameDialogMessage>(root->getChildAt(i)))
                return box;
        return nullptr;
    }
    bool spinning() {
        const auto& modal = ui()->root()->layerModal;
        for (int i = 0; i < modal->numChildren(); ++i)
            if (auto loading = std::dynamic_pointer_cast<orvane::VMiniGameLoading>(modal->getChildAt(i)))
                if (loading->visible())
                    return true;
        return false;
    }
    // Advances 2000 in 40 steps of 50 and not in one jump, so that work scheduled by one step can
    // run in a later one.
    void settleDialogs() {
        for (int i = 0; i < 40; ++i)
            loop.advance(50);
    }
    match3::VUI& hud() {
        auto* made = dynamic_cast<match3::VUI*>(entry->game()->vcmain().vui());
        // Throws so that a missing HUD fails the test with a reason, where a null reference would
        // crash the run.
        if (!made)
            throw std::logic_error("no HUD");
        return *made;
    }
    std::string memberId() { return entry->game()->member->me()->memberId.value_or(""); }
    // Reads the server's record and not the game's own figure, so the two can be compared with
    // each other.
    std::int64_t serverCoins() { return record(memberId())["premium"].get<std::int64_t>(); }
    // The transactions the game still keeps for verification.
    std::size_t pending() {
        auto payment = std::dynamic_pointer_cast<orvane::PaymentAPIMobile>(entry->game()->external()->payment());
        std::size_t count = 0;
        // Adds 1 for each entry that is an object with data and skips the bookkeeping key
        // "dropped". With "dropped", one entry with data and one empty object, the result is 1.
        // The loop's entry hides the fixture's member of that name.
        for (const auto& [key, entry] : payment->transactions().items())
            count += key != "dropped" && entry.is_object() && entry.contains("data");
        return count;
    }
    // The coin badge opens the shop, and the pack's tile asks the store for it.
    void tapPack() {
        // Returns once the tile has been clicked; the store's sheet may not be up yet, so callers
        // wait for it themselves.
        hud().premium->click();
        ASSERT_TRUE(runUntil([&] { return tile(PACK) != nullptr; })) << orvane::Log::logs();
        // Priced at once: the loading modal never had to show.
        EXPECT_FALSE(spinning());
        settleDialogs();
        // Cleared just before the click, so whatever is recorded afterwards comes from this
        // purchase.
        dialogs->shown.clear();
        tile(PACK)->click();
    }
    // Until the purchase-complete dialog is up, then its button, then until its coins have landed.
    void takeTheCredit(std::int64_t total) {
        // Takes the expected balance after the credit, not the amount bought.
        ASSERT_TRUE(runUntil([&] { return complete() != nullptr; })) << orvane::Log::logs();
        settleDialogs();
        auto ok = std::dynamic_pointer_cast<orvane::Button>(complete()->buttons->getChildAt(0));
        ASSERT_TRUE(ok);
        ok->click();
        ASSERT_TRUE(runUntil([&] { return entry->game()->member->me()->premium() == total; }));
        settleDialogs();
        EXPECT_EQ(label(*hud().premium), std::to_string(total));
    }

    // Shared with the wiring and kept across boots; see boot().
    std::shared_ptr<rt::DesktopStoreBilling> billing;
};

// The plain case from tap to HUD, with the route, the sheet's text, the number of requests and the
// leftovers all checked.
TEST_F(StorePurchaseTest, APackConfirmedOnTheSheetIsVerifiedAtTheServersRouteAndItsCoinsReachTheHud) {
    auto& game = boot();
    EXPECT_TRUE(billing->hasSheet());
    // The configuration names the route under the REST endpoint the game talks to.
    EXPECT_EQ(game.external()->payment()->paymentUrl(), restUrl() + "/action/payment");
    const std::int64_t before = serverCoins();
    // Forgets the requests recorded so far, so the single payment request counted below belongs to
    // this purchase.
    requests(true);
    tapPack();
    ASSERT_TRUE(runUntil([&] { return !dialogs->shown.empty(); }));
    // The recorder notes a sheet as its kind, its text and its title. The amount is formatted by
    // the game's language, so the expected text is built with the same calls.
    const std::string sheet =
        "confirm: " +
        game.lang.t("payments.confirm.text", {{"quantity", game.lang.number(COINS)}, {"price", "$4.99"}}) + "|" +
        game.lang.t("payments.confirm.title");
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{sheet});
    // The comparison above uses the same lookup on both sides and would hold for a missing
    // translation too. This pins the French words.
    EXPECT_EQ(game.lang.t("payments.confirm.title"), "Confirmer l'achat");

    takeTheCredit(before + COINS);
    EXPECT_EQ(requestsTo("/action/payment").size(), 1u);
    EXPECT_EQ(serverCoins(), before + COINS);
    // A verified transaction must be forgotten, or the next start would send it again.
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(errorBox(), nullptr);
    EXPECT_EQ(stack()->current, shopDialog()) << "the shop stays open";
}

TEST_F(StorePurchaseTest, ACancelOnTheSheetChangesNothingAndShowsNothing) {
    auto& game = boot();
    const std::int64_t before = serverCoins();
    requests(true);
    // Queued before the tap, since the sheet takes its answer when it opens. Without a queued
    // answer a sheet is confirmed, as the other tests rely on.
    dialogs->answers.push_back(false);
    // Counted before the shop opens, hence one more view afterwards: the shop and nothing on top
    // of it.
    const std::size_t views = stack()->views.size();
    tapPack();
    ASSERT_TRUE(runUntil([&] { return !dialogs->shown.empty(); }));
    settleDialogs();
    // Gives a late request or error box time to appear, as the checks below all look for things
    // that must not happen.
    loop.advance(4000);
    EXPECT_TRUE(requestsTo("/action/payment").empty());
    EXPECT_EQ(errorBox(), nullptr);
    EXPECT_EQ(stack()->views.size(), views + 1) << "the shop alone";
    EXPECT_EQ(stack()->current, shopDialog());
    EXPECT_FALSE(spinning());
    EXPECT_EQ(serverCoins(), before);
    EXPECT_EQ(game.member->me()->premium(), before);
    EXPECT_EQ(pending(), 0u);
    EXPECT_TRUE(billing->owned().empty());
    // And the same pack can be bought right after.
    dialogs->shown.clear();
    // The queued refusal is used up, so this second sheet is confirmed and the purchase goes
    // through.
    tile(PACK)->click();
    takeTheCredit(before + COINS);
}

// Each case boots three times: to buy and be cut off, to receive the credit, and to show that no
// further credit follows.
TEST_F(StorePurchaseTest, APurchaseCutOffByClosingTheGameIsCreditedOnceAtTheNextStart) {
    const struct {
        const char* name;
        Fields fault;
    } cases[] = {
        // Closed while the server was still answering (it credits after the game has gone).
        {"closed during the answer", {{"path", "/action/payment"}, {"mode", "delay"}, {"ms", "400"}}},
        // Closed after a failed verification.
        {"the server failed", {{"path", "/action/payment"}, {"mode", "http500"}}},
    };
    // Runs on across the cases because readies add up: the first case waits for 1, 2 and 3, the
    // second for 4, 5 and 6.
    int starts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot(++starts);
        // Read anew in each case, as the second starts from the balance the first one left.
        const std::int64_t before = serverCoins();
        requests(true);
        // Set after the boot, right before the purchase whose verification it is meant to hit.
        fail(c.fault);
        tapPack();
        // Waits only until the server has seen the request, so the game is closed before a credit
        // is taken in.
        ASSERT_TRUE(runUntil([&] { return !requestsTo("/action/payment").empty(); }));
        // The transaction is kept until it is verified; this is what the next start works from.
        EXPECT_EQ(pending(), 1u);
        entry.reset();

        boot(++starts);
        takeTheCredit(before + COINS);
        // In the delayed case the server may have credited the first request already, so the
        // repeated one must not add again: before + 5500, not before + 11000.
        EXPECT_EQ(serverCoins(), before + COINS);
        EXPECT_EQ(pending(), 0u);

        // Nothing is left to send: the next start credits nothing more.
        entry.reset();
        // Forgets the verification just made, so any payment request found below would come from
        // the third start.
        requests(true);
        auto& again = boot(++starts);
        loop.advance(4000);
        EXPECT_TRUE(requestsTo("/action/payment").empty());
        EXPECT_EQ(serverCoins(), before + COINS);
        EXPECT_EQ(again.member->me()->premium(), before + COINS);
        entry.reset();
    }
}

TEST_F(StorePurchaseTest, AStoreThatCannotPriceShowsTheConfiguredPricesAndSaysTheItemIsNotAvailable) {
    // Settings without a catalogue: the store sells nothing.
    rt::Settings::shared().remove("billingCatalogue");
    // The catalogue has to be gone before this call, because boot() is what makes the store.
    auto& game = boot();
    const std::int64_t before = serverCoins();
    requests(true);
    const std::size_t views = stack()->views.size();
    tapPack();
    // The store gave no price, so the tile falls back to the one configured for the pack.
    EXPECT_EQ(label(*tile(PACK)->priceButton), "$4.99");
    settleDialogs();
    EXPECT_TRUE(dialogs->shown.empty()) << "no sheet for what the store does not sell";
    // Two more views than before: the shop and the alert on top of it.
    ASSERT_EQ(stack()->views.size(), views + 2);
    const auto alert = current<orvane::VMiniGameDialog>();
    ASSERT_TRUE(alert && alert->message);
    EXPECT_EQ(alert->message->text(), game.lang.t("lib.error.payment.itemNotLoaded"));
    // Both sides of the comparison above could be the same untranslated key. A key would contain
    // "payment.", so this rules that out.
    EXPECT_EQ(alert->message->text().find("payment."), std::string::npos);
    EXPECT_TRUE(requestsTo("/action/payment").empty());
    EXPECT_EQ(serverCoins(), before);
}

// Spends part of a bought pack and follows the spend from the dialog to the server's record.
TEST_F(StorePurchaseTest, BoughtCoinsPayForALivesRefillFromTheLivesDialogAndTheServerHoldsTheSpend) {
    auto& game = boot();
    const std::int64_t before = serverCoins();
    tapPack();
    takeTheCredit(before + COINS);
    shopDialog()->closeByUser();
    settleDialogs();

    // Takes away a full set of lives, so the dialog has a refill to sell; the save puts that state
    // on the server before the purchase.
    game.cplayer->addLives(-match3::Player::LIVES_MAX);
    ASSERT_TRUE(settle(game.member->save())->value);
    hud().lives->click();
    ASSERT_TRUE(runUntil([&] { return current<match3::VLivesDialog>() != nullptr; }));
    settleDialogs();
    const auto lives = current<match3::VLivesDialog>();
    ASSERT_TRUE(lives->buy && lives->buy->enabled());
    lives->buy->click();
    ASSERT_TRUE(runUntil([&] { return game.player->lives() == match3::Player::LIVES_MAX; }));
    settleDialogs();
    // The refill costs 900. Starting from 100, the pack gives 5600 and the refill leaves 4700.
    EXPECT_EQ(game.member->me()->premium(), before + COINS - 900);
    EXPECT_EQ(label(*hud().premium), std::to_string(before + COINS - 900));
    // The spend is saved before the record is read, so the checks below see the server's state
    // after it. Coins and lives come from the same reading and must both have arrived.
    ASSERT_TRUE(settle(game.member->save())->value);
    const auto held = record(memberId());
    EXPECT_EQ(held["premium"], before + COINS - 900);
    EXPECT_EQ(held["data"]["lives"]["nb"], match3::Player::LIVES_MAX);
}

} // namespace
} // namespace game_testing
