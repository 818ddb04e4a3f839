/*
 * Puts dialogs made by the theme on the shell's UI, works their buttons and lists, and checks how
 * their promises settle and where the message lies. After a show, a hide or a tap the tests
 * advance the clock before they look, while a click dispatched on a list needs loop.flush().
 * watch() turns a promise into a record of its value or reason that can be read later. The two
 * layout tests show nothing and read the geometry straight from the dialog.
 */
#include "orvane/minigames/view/VMiniGameDialog.h"

#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameCurrency.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/minigames/view/VMiniGameDialogSelect.h"
#include "orvane/minigames/view/VMiniGamePaymentDialog.h"
#include "orvane/promise/CancellationError.h"
#include "orvane/scene/containers/InfiniteContainerItemButton.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/Text.h"
#include "shellui/support/ShellUiTest.h"

#include <memory>
#include <optional>

using orvane::Value;
using testing_support::watch;

namespace {

class VMiniGameDialogTest : public shellui_testing::ShellUiTest {
protected:
    // The bottom edge of the message, whose pivot is its centre.
    static double messageBottom(const orvane::VMiniGameDialog& d) {
        // y() places the pivot, so taking pivotY away gives the top edge. With y 200, a pivot of
        // 50 and a height of 100, the top is 150 and the bottom 250.
        return d.message->y() - d.message->pivotY() + d.message->height();
    }
};

TEST_F(VMiniGameDialogTest, AnAlertsAcceptClosesItAsThePlayer) {
    auto alert = theme().createDialogAlert();
    int closed = 0;
    alert->signalClosed.add([&] { ++closed; });
    ui->showDialog(alert);
    advance(400);
    auto outcome = watch(alert->promise());

    tap(*alert->accept);
    advance(400);
    // ASSERT rather than EXPECT, since the next line dereferences the value.
    ASSERT_TRUE(outcome->value);
    EXPECT_TRUE(*outcome->value);
    EXPECT_EQ(closed, 1);
}

TEST_F(VMiniGameDialogTest, AConfirmsRejectClosesAsThePlayerAndItsAcceptOnlyConfirms) {
    auto confirm = theme().createDialogConfirm();
    int closed = 0;
    // Empty until confirmFn runs, so a call with false can be told from no call.
    std::optional<bool> confirmed;
    confirm->signalClosed.add([&] { ++closed; });
    confirm->confirmFn = [&](bool value) { confirmed = value; };
    ui->showDialog(confirm);
    advance(400);

    // Accepting hands true to confirmFn and leaves the dialog open with its promise pending, which
    // is why reject can still be tapped in the same showing.
    tap(*confirm->accept);
    advance(400);
    EXPECT_EQ(confirmed, std::optional<bool>(true));
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(confirm->promise().completed());
    EXPECT_TRUE(confirm->visible());

    auto outcome = watch(confirm->promise());
    tap(*confirm->reject);
    advance(400);
    ASSERT_TRUE(outcome->value);
    // True after a reject too: the value tells that the player closed the dialog, not which answer
    // was given.
    EXPECT_TRUE(*outcome->value);
    EXPECT_EQ(closed, 1);
}

TEST_F(VMiniGameDialogTest, TheMessageEndsAPaddingAboveTheButtonsOrTheBottom) {
    auto alert = theme().createDialogAlert();
    // Taken from the alert but used for the message dialog below as well, so both must have the
    // same bottom padding.
    const int paddingB = alert->settings->paddingB;
    // Without buttons the message would be measured from the dialog's bottom and the next check
    // would say nothing about the row.
    ASSERT_GT(alert->buttons->numChildren(), 0);
    EXPECT_DOUBLE_EQ(messageBottom(*alert), alert->buttons->y() - paddingB);
    EXPECT_DOUBLE_EQ(alert->buttons->y() + alert->buttons->h(), alert->h() - paddingB);

    auto message = theme().createDialogMessage();
    message->resize(500, 300);
    EXPECT_DOUBLE_EQ(messageBottom(*message), 300 - paddingB);
    // The message box fills the inner rectangle, centred.
    EXPECT_DOUBLE_EQ(message->message->width(), message->innerW());
    EXPECT_DOUBLE_EQ(message->message->x(), message->innerL() + message->innerW() / 2);
}

TEST_F(VMiniGameDialogTest, OnlyAShownTitleMovesTheInnerTopAndAConfirmsNever) {
    auto message = theme().createDialogMessage();
    message->resize(500, 300);
    const auto& s = *message->settings;
    EXPECT_DOUBLE_EQ(message->innerT(), s.titleY + message->title->height() + s.titleSpacing);
    // No resize follows: the hidden title must stop counting at once, leaving only the top
    // padding.
    message->title->setVisible(false);
    EXPECT_DOUBLE_EQ(message->innerT(), s.paddingT);

    auto confirm = theme().createDialogConfirm();
    // Shown on purpose, to prove that a confirm's inner top ignores even a visible title.
    confirm->title->setVisible(true);
    EXPECT_DOUBLE_EQ(confirm->innerT(), confirm->settings->paddingT);
}

TEST_F(VMiniGameDialogTest, ASelectDialogCancelsWhenLeftAndIgnoresItemsOutsideTheValues) {
    auto select = theme().createSelect();
    select->setValues(Value::array({"easy", "hard"}));
    auto dialog = theme().createDialog<orvane::VMiniGameDialogSelect>();
    auto list = std::make_shared<orvane::InfiniteList>(
        orvane::InfiniteContainer::factoryOf<orvane::InfiniteContainerItemButton>(), 60);
    list->setItems(std::make_shared<const Value>(Value::array({"easy", "other", "hard"})));
    dialog->addList(list);
    EXPECT_TRUE(dialog->isModal);

    auto picked = watch(dialog->listen(*select));
    // Index 1 is "other", which the list offers but the select does not hold, so the click must
    // leave the promise open.
    list->setSelectedIndex(1);
    list->signalClick.dispatch();
    loop.flush();
    EXPECT_FALSE(picked->settled());

    ui->showDialog(dialog);
    advance(400);
    ui->hideDialog(dialog);
    advance(400);
    ASSERT_TRUE(picked->reason);
    EXPECT_TRUE(picked->reason->as<orvane::CancellationError>());
    EXPECT_EQ(picked->reason->message(), "cancelled");

    // A pick among the values, on the next showing.
    auto again = watch(dialog->listen(*select));
    // Index 2 in the list is "hard", which is index 1 among the select's values: the promise gives
    // the value, not a position.
    list->setSelectedIndex(2);
    list->signalClick.dispatch();
    loop.flush();
    ASSERT_TRUE(again->value);
    EXPECT_EQ(*again->value, "hard");
}

TEST_F(VMiniGameDialogTest, APremiumBadgeFollowsTheAccountWithOneSubscriptionPerShowing) {
    auto account = std::make_shared<shellui_testing::TestAccount>();
    account->balance = 120;
    ui->account = account;
    auto dialog = theme().createPaymentDialog();
    ASSERT_TRUE(dialog->currencyPremium);
    const auto& badge = *dialog->currencyPremium;

    ui->showDialog(dialog);
    advance(400);
    EXPECT_EQ(badge.textLabel(), std::optional<std::string>("120"));
    account->balance = 95;
    // The label follows the signal itself, with no time advanced in between.
    account->changed.dispatch();
    EXPECT_EQ(badge.textLabel(), std::optional<std::string>("95"));

    ui->hideDialog(dialog);
    advance(400);
    ui->showDialog(dialog);
    advance(400);
    // A showing that subscribed without dropping the earlier subscription would leave two
    // listeners here.
    EXPECT_EQ(account->changed.numListeners(), 1u);

    // After the cleanup the badge no longer listens, so the balance of 7 never reaches it and the
    // label stays at 95.
    dialog->currencyPremium->cleanup();
    account->balance = 7;
    account->changed.dispatch();
    EXPECT_EQ(badge.textLabel(), std::optional<std::string>("95"));
    EXPECT_EQ(account->changed.numListeners(), 0u);
}

} // namespace
