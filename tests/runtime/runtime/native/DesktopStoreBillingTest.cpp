// The desktop billing's purchase sheet: who confirms a purchase (the sheet, the setting, nobody),
// what a no or a late, repeated or orphaned answer does, and the setting's refusal of other values.
#include "runtime/native/DesktopStoreBilling.h"
#include "common/ManualLoop.h"
#include "common/SourceRoot.h"
#include "runtime/native/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using rt::DesktopStoreBilling;

constexpr const char* ITEM = "pwk.mplay_4.99usd";

std::string privateKey() {
    std::ifstream in(testsupport::fixturesRoot() / "devserver" / "test_store_private.pem", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Both signals of a billing end up as text in outcomes, so a test compares one list for sales and
// failures alike, in the order they came.
class DesktopStoreBillingTest : public ::testing::Test {
protected:
    // Listeners are attached before setup, and the flush lets the events of setup run before a
    // test buys anything. The public key is derived from the same private key the options carry,
    // so the two match. The result is checked with EXPECT because ASSERT needs a function
    // returning void.
    std::unique_ptr<DesktopStoreBilling> make(DesktopStoreBilling::Confirm confirm) {
        DesktopStoreBilling::Options options;
        options.catalogue = {{ITEM, "EUR", 4.99, "4,99 €"}};
        options.privateKeyPem = privateKey();
        options.accountId = "7";
        options.confirm = confirm;
        auto billing = std::make_unique<DesktopStoreBilling>(options);
        billing->purchasesUpdated.add([this](const std::vector<rt::StoreBilling::Purchase>& bought) {
            for (const auto& purchase : bought)
                outcomes.push_back("bought " + purchase.productId);
        });
        billing->purchaseFailed.add([this](const rt::StoreBilling::Failure& failure) {
            outcomes.push_back("failed " + failure.code + " " + failure.message);
        });
        EXPECT_TRUE(billing->setup(DesktopStoreBilling::publicKeyOf(options.privateKeyPem)));
        loop.flush();
        return billing;
    }
    // A sheet that keeps the answer for the test and notes what it showed.
    DesktopStoreBilling::Sheet keepingSheet() {
        return [this](const rt::StoreBilling::Product& product, std::function<void(bool)> answer) {
            shown.push_back(product.productId + " " + product.localizedPrice);
            pending = std::move(answer);
        };
    }

    testing_support::ManualLoop loop;
    std::vector<std::string> outcomes;
    std::vector<std::string> shown;
    // Holds the last sheet's answer callback; a further sheet overwrites it, so a test that needs
    // an older one copies it first.
    std::function<void(bool)> pending;
};

TEST_F(DesktopStoreBillingTest, ThePurchaseWaitsForTheSheetOrTheSettingAndANoIsACancel) {
    using Confirm = DesktopStoreBilling::Confirm;
    // An empty answer means that no sheet may appear. The last two rows set a sheet all the same,
    // to show that Accept and Cancel decide without asking it.
    const struct {
        const char* name;
        Confirm confirm;
        bool sheet;
        std::optional<bool> answer; // the sheet's answer
        const char* outcome;
    } cases[] = {
        {"no sheet", Confirm::Ask, false, std::nullopt, "bought pwk.mplay_4.99usd"},
        {"the sheet says yes", Confirm::Ask, true, true, "bought pwk.mplay_4.99usd"},
        {"the sheet says no", Confirm::Ask, true, false, "failed -1005 payment.cancelled"},
        {"the setting accepts", Confirm::Accept, true, std::nullopt, "bought pwk.mplay_4.99usd"},
        {"the setting cancels", Confirm::Cancel, true, std::nullopt, "failed -1005 payment.cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        shown.clear();
        // The rows share the fixture's members; a callback left by the row before would satisfy
        // the check on pending below.
        pending = nullptr;
        auto billing = make(c.confirm);
        if (c.sheet)
            billing->setSheet(keepingSheet());
        billing->purchase(ITEM, 1, "");
        loop.flush();
        if (c.answer) {
            ASSERT_EQ(shown, std::vector<std::string>{"pwk.mplay_4.99usd 4,99 €"});
            // ASSERT, since calling an empty std::function below would throw.
            ASSERT_TRUE(pending);
            // Nothing is sold while the sheet is up, however long it stays.
            loop.advance(60000);
            EXPECT_TRUE(outcomes.empty());
            pending(*c.answer);
            EXPECT_TRUE(outcomes.empty()) << "the store answers as an event of its own";
            loop.flush();
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
        // rfind at position 0 is a prefix test: an outcome starting with "bought" expects one
        // owned item, one starting with "failed" expects none. Each row has a billing of its own,
        // so the purchases of earlier rows do not count.
        EXPECT_EQ(billing->owned().count(ITEM), std::string(c.outcome).rfind("bought", 0) == 0 ? 1u : 0u);
    }
}

TEST_F(DesktopStoreBillingTest, ASecondAnswerOrOneAfterTheStoreIsGoneSellsNothing) {
    auto billing = make(DesktopStoreBilling::Confirm::Ask);
    billing->setSheet(keepingSheet());
    billing->purchase(ITEM, 1, "");
    loop.flush();
    auto answer = pending;
    // All three answers arrive before the loop turns. The first yes decides; the second sells no
    // second item and the no takes nothing back.
    answer(true);
    answer(true);
    answer(false);
    loop.flush();
    EXPECT_EQ(outcomes, std::vector<std::string>{"bought pwk.mplay_4.99usd"});

    // Already owned: no sheet for it.
    shown.clear();
    billing->purchase(ITEM, 1, "");
    loop.flush();
    EXPECT_TRUE(shown.empty());
    // outcomes was not cleared, so the first sale still stands before this entry.
    EXPECT_EQ(outcomes.back(), "failed 7 payment.alreadyOwned");

    // A new billing owns nothing yet, so the same product reaches the sheet again.
    auto other = make(DesktopStoreBilling::Confirm::Ask);
    other->setSheet(keepingSheet());
    other->purchase(ITEM, 1, "");
    loop.flush();
    auto orphan = pending;
    // The store goes while its sheet is still waiting for an answer; the kept callback must then
    // sell nothing.
    other.reset();
    outcomes.clear();
    orphan(true);
    loop.flush();
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(DesktopStoreBillingTest, ASheetThatCannotBeShownCancels) {
    auto billing = make(DesktopStoreBilling::Confirm::Ask);
    billing->setSheet(
        [](const rt::StoreBilling::Product&, std::function<void(bool)>) { throw std::runtime_error("no stage"); });
    billing->purchase(ITEM, 1, "");
    loop.flush();
    // Leaves room for the cancel to arrive in a later turn than the one that called the sheet.
    loop.flush();
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed -1005 payment.cancelled"});
}

TEST_F(DesktopStoreBillingTest, TheConfirmSettingTakesAskAcceptOrCancelOnly) {
    // These settings are shared by the whole process: they are cleared before each row, and once
    // more at the end so that later tests do not inherit a billingConfirm value.
    rt::Settings& settings = rt::Settings::shared();
    const struct {
        const char* value; // null: unset
        // Empty when fromSettings has to throw for this value.
        std::optional<DesktopStoreBilling::Confirm> confirm;
    } cases[] = {
        {nullptr, DesktopStoreBilling::Confirm::Ask},
        {"ask", DesktopStoreBilling::Confirm::Ask},
        {"accept", DesktopStoreBilling::Confirm::Accept},
        {"cancel", DesktopStoreBilling::Confirm::Cancel},
        {"yes", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        settings.clear();
        if (c.value)
            settings.set("billingConfirm", c.value);
        if (c.confirm) {
            EXPECT_EQ(DesktopStoreBilling::fromSettings().confirm, *c.confirm);
        } else {
            try {
                DesktopStoreBilling::fromSettings();
                // Records the failure without leaving the test, so the remaining rows still run.
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(std::string(error.what()).rfind("billingConfirm:", 0), 0u) << error.what();
            }
        }
    }
    settings.clear();
}

} // namespace
