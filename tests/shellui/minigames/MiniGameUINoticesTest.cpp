// The UI host's short-lived screens on the manual clock: toasts, the network blink, alerts and
// confirmations, the loading modal, the splash, error boxes and the clipboard, the rating prompt,
// server pop-ups counted per member, callouts, select choosers, the simple background and the
// account-link choice.
#include "orvane/minigames/MiniGameUI.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogPopup.h"
#include "orvane/minigames/view/VMiniGameDialogSelect.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameHomeScreen.h"
#include "orvane/minigames/view/VMiniGameLinkDialog.h"
#include "orvane/minigames/view/VMiniGameLoading.h"
#include "orvane/minigames/view/VMiniGameNetworkDisplay.h"
#include "orvane/minigames/view/VMiniGameNotification.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/minigames/view/VMiniGameSplashScreen.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/rating/RatingAPI.h"
#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/text/Text.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/TextField.h"
#include "runtime/native/Clipboard.h"
#include "shellui/support/ShellUiTest.h"

#include <memory>
#include <numbers>
#include <string>
#include <vector>

using orvane::Deferred;
using orvane::Promise;
using orvane::Value;
using testing_support::watch;

namespace {

// Each lookup below walks the live display tree by type instead of keeping pointers, so a null or
// empty result means the screen is not there at that moment. Dialogs are read from the dialog
// stack, toasts, network blink and loading modal from the modal layer, and the splash from the
// stage itself. Time moves only when a test flushes or advances the loop, which is why the exact
// millisecond checks can hold.
class MiniGameUINoticesTest : public shellui_testing::ShellUiTest {
protected:
    // The shared clipboard is process-wide state. The member is already built when this body runs,
    // and the destructor clears the pointer again so that a later test does not write into this
    // fixture's clipboard.
    MiniGameUINoticesTest() { rt::Clipboard::setShared(clipboard); }
    ~MiniGameUINoticesTest() override { rt::Clipboard::setShared(nullptr); }

    orvane::VMiniGameRoot& layers() { return *ui->root(); }
    orvane::VMiniGameDialogViewStack& stack() { return *layers().layerDialogs; }
    // Null has two meanings here: the stack is empty, or its top dialog is of another type.
    // Callers therefore assert the result before they use it.
    template <class T> std::shared_ptr<T> shown() {
        return stack().views.empty() ? nullptr : std::dynamic_pointer_cast<T>(stack().views.back());
    }
    // The toasts on the modal layer, by their text.
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        // This layer also carries the network blink and the loading modal, so the cast picks out
        // the toasts. Texts come back in child order.
        auto& modal = *layers().layerModal;
        for (int i = 0; i < modal.numChildren(); ++i)
            if (const auto toast = std::dynamic_pointer_cast<orvane::VMiniGameNotification>(modal.getChildAt(i)))
                texts.push_back(toast->label->text());
        return texts;
    }
    std::shared_ptr<orvane::VMiniGameNetworkDisplay> indicator() {
        auto& modal = *layers().layerModal;
        for (int i = 0; i < modal.numChildren(); ++i)
            if (auto d = std::dynamic_pointer_cast<orvane::VMiniGameNetworkDisplay>(modal.getChildAt(i)))
                return d;
        return nullptr;
    }
    // Finds the modal whether or not it is visible. A hidden one may still be a child of the
    // layer, so ask modalShown() whether the player sees it.
    std::shared_ptr<orvane::VMiniGameLoading> modal() {
        auto& layer = *layers().layerModal;
        for (int i = 0; i < layer.numChildren(); ++i)
            if (auto m = std::dynamic_pointer_cast<orvane::VMiniGameLoading>(layer.getChildAt(i)))
                return m;
        return nullptr;
    }
    bool modalShown() {
        const auto m = modal();
        return m && m->visible();
    }
    // The splash sits directly on the stage and not under the root's layers, so it needs its own
    // search.
    std::shared_ptr<orvane::VMiniGameSplashScreen> splash() {
        for (int i = 0; i < int(uiGame->stage->numChildren()); ++i)
            if (auto s = std::dynamic_pointer_cast<orvane::VMiniGameSplashScreen>(uiGame->stage->getChildAt(i)))
                return s;
        return nullptr;
    }
    // A reference to the member's live data, so each call sees the counts as the host has just
    // written them.
    Value& data() { return uiGame->member->getMemberData(); }

    std::shared_ptr<rt::Clipboard> clipboard = std::make_shared<rt::Clipboard>();
};

// With 1.6 s each, the three toasts should end at 1.6, 3.2 and 4.8 s. The steps sample close to
// those edges: 1.55 and 1.65 s around the first, 3.2 s for the second, 4.75 and 4.85 s around the
// last.
TEST_F(MiniGameUINoticesTest, ToastsPlayOneAfterAnotherAtTheTopEdgeEachForOnePointSixSeconds) {
    ui->showNotification("one");
    ui->showNotification("two");
    ui->showNotification("three");
    loop.flush();
    EXPECT_EQ(toasts(), std::vector<std::string>{"one"});
    // This reference does not keep the toast alive; the layer does. It is read only up to 0.4 s,
    // well before the toast leaves.
    auto& first = *layers().layerModal->getChildAt(0);
    EXPECT_EQ(first.y(), 0);
    EXPECT_EQ(orvane::Container::getWidth(first), 1080);
    // The toast starts close to transparent and has faded in fully by 0.4 s.
    EXPECT_LT(first.alpha(), 0.1);
    advance(400);
    EXPECT_DOUBLE_EQ(first.alpha(), 1);

    advance(1150); // 1.55 s
    EXPECT_EQ(toasts(), std::vector<std::string>{"one"});
    advance(100);
    EXPECT_EQ(toasts(), std::vector<std::string>{"two"});
    advance(1550); // 3.2 s
    EXPECT_EQ(toasts(), std::vector<std::string>{"three"});
    advance(1550); // 4.75 s
    EXPECT_EQ(toasts(), std::vector<std::string>{"three"});
    advance(100);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(MiniGameUINoticesTest, TheNetworkBlinkPlaysOnceAtHalfTheWidthAndAQuarterOfTheHeight) {
    orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_DEBUG);
    ui->showNetworkError();
    const auto first = indicator();
    ASSERT_TRUE(first);
    // The stage is 1080 by 1920, so half the width is 540 and a quarter of the height is 480.
    EXPECT_EQ(first->x(), 540);
    EXPECT_EQ(first->y(), 480);
    EXPECT_EQ(first->pivotX(), 70);
    EXPECT_EQ(first->pivotY(), 70);
    EXPECT_FALSE(first->touchable());
    advance(700);
    EXPECT_NEAR(first->alpha(), 1, 0.05);

    // A call during the blink neither adds a second indicator nor restarts the first. The blink
    // ends between 2.7 and 2.85 s after the first call; restarted at 0.7 s, it would still be
    // playing at 2.85 s.
    ui->showNetworkError();
    EXPECT_TRUE(logHolds("showPendingNetwork: already playing"));
    EXPECT_EQ(indicator(), first);
    advance(2000); // 2.7 s
    EXPECT_EQ(indicator(), first);
    advance(150);
    EXPECT_FALSE(indicator());
    // The test's own pointer keeps the removed indicator alive, so its last alpha can still be
    // read: it faded out before it was taken off.
    EXPECT_NEAR(first->alpha(), 0, 0.01);

    // Once it is over, the next error blinks again.
    ui->showNetworkError();
    EXPECT_TRUE(indicator());
}

TEST_F(MiniGameUINoticesTest, AConfirmationWithADelayKeepsAcceptOffWhileRejectWorksAtOnce) {
    // The last argument is the delay in seconds. Accept is still off at 1.9 s and on at 2.1 s,
    // while reject is never held back.
    auto answer = watch(ui->showConfirm("Reset?", nullptr, {}, {}, {}, 2));
    loop.flush();
    auto confirm = shown<orvane::VMiniGameDialogConfirm>();
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(confirm->isModal);
    // A confirmation may have no close button at all, so the pointer is tested before its
    // visibility.
    EXPECT_FALSE(confirm->close && confirm->close->visible());
    EXPECT_EQ(confirm->message->text(), "Reset?");
    EXPECT_FALSE(confirm->accept->enabled());
    advance(1900);
    EXPECT_FALSE(confirm->accept->enabled());
    EXPECT_TRUE(confirm->reject->enabled());
    advance(200);
    EXPECT_TRUE(confirm->accept->enabled());
    tap(*confirm->accept);
    advance(400);
    // The first check says that the promise resolved, the second what it resolved with. An answer
    // of false would pass the first and fail the second.
    ASSERT_TRUE(answer->value);
    EXPECT_TRUE(*answer->value);
    EXPECT_TRUE(stack().views.empty());

    // Without a delay accept is on at once; reject, at once, declines.
    for (const double delay : {0.0, 3.0}) {
        auto declined = watch(ui->showConfirm("Sure?", nullptr, {}, {}, {}, delay));
        advance(400);
        auto again = shown<orvane::VMiniGameDialogConfirm>();
        ASSERT_TRUE(again);
        // Only 0.4 s have passed here, so accept is on for the delay of 0 and still off for the
        // delay of 3.
        EXPECT_EQ(again->accept->enabled(), delay == 0);
        tap(*again->reject);
        advance(400);
        // Declining rejects the promise with "cancelled" and does not resolve it with false, so
        // callers must handle the rejection.
        ASSERT_TRUE(declined->reason) << delay;
        EXPECT_EQ(*declined->reason, "cancelled");
    }

    // The back key declines a confirmation and closes an alert with true.
    auto backed = watch(ui->showConfirm("Leave?"));
    advance(400);
    pressBack();
    advance(400);
    ASSERT_TRUE(backed->reason);
    EXPECT_EQ(*backed->reason, "cancelled");
    auto alerted = watch(ui->showAlert("Saved", "Done", "Great"));
    advance(400);
    auto alert = shown<orvane::VMiniGameDialogAlert>();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->title->visible());
    EXPECT_EQ(alert->title->text(), "Done");
    EXPECT_EQ(alert->accept->textLabel(), "Great");
    pressBack();
    advance(400);
    ASSERT_TRUE(alerted->value);
    EXPECT_TRUE(*alerted->value);
}

// All callers share one modal and nobody counts them: the first promise to settle hides it even
// though another is still pending. A caller cannot rely on the modal staying up until its own work
// is done.
TEST_F(MiniGameUINoticesTest, TheFirstLoadingModalToSettleHidesItForEveryCaller) {
    Deferred<int> first, second;
    ui->withLoadingModal(first.promise(), 0);
    ui->withLoadingModal(second.promise(), 0);
    // With a delay of 0 the modal is up as soon as the call returns, without a turn of the loop.
    EXPECT_TRUE(modalShown());
    EXPECT_EQ(modal()->w(), 1080);
    EXPECT_EQ(modal()->h(), 1920);
    first.resolve(1);
    loop.flush();
    EXPECT_FALSE(modalShown());
    second.resolve(2);
    loop.flush();
    EXPECT_FALSE(modalShown());

    // With a delay the modal waits a second, and the promise handed back is the one given.
    Deferred<int> slow;
    const Promise<int> returned = ui->withLoadingModal(slow.promise(), 1);
    // Being the same promise and not a wrapper, it lets a caller pass its work through this call
    // and go on chaining on it.
    EXPECT_TRUE(returned == slow.promise());
    advance(900);
    EXPECT_FALSE(modalShown());
    advance(200);
    EXPECT_TRUE(modalShown());
    // A rejection hides the modal just as a result does; otherwise failed work would leave the
    // player locked behind it.
    slow.reject("failed");
    loop.flush();
    EXPECT_FALSE(modalShown());

    // A hide cancels every delayed show.
    ui->showLoadingModalDelayed(0.5);
    ui->showLoadingModalDelayed(1);
    ui->hideLoadingModal();
    // Both shows, due at 0.5 and 1 s, would have fired by 1.5 s had the hide cancelled only one of
    // them.
    advance(1500);
    EXPECT_FALSE(modalShown());
}

TEST_F(MiniGameUINoticesTest, TheLoadingModalsSpinnerTurnsAQuarterTurnPerSecond) {
    ui->showLoadingModal();
    const auto spinner = modal()->loading;
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->x(), 540);
    EXPECT_EQ(spinner->y(), 960);
    const double before = spinner->rotation();
    advance(500);
    // A quarter turn per second is pi / 2 radians, so half a second gives pi / 4, about 0.785. The
    // tolerance leaves room for the clock's frame steps.
    EXPECT_NEAR(spinner->rotation() - before, std::numbers::pi / 4, 0.03);
}

TEST_F(MiniGameUINoticesTest, TheSplashIsRemovedAfterTenMillisecondsOrAtOnceAndOnlyOnce) {
    EXPECT_EQ(ui->splashLabel(), "Version: 1.2 (15:3)");
    ui->showSplash();
    const auto s = splash();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->label->text(), "Version: 1.2 (15:3)");
    EXPECT_TRUE(s->loading->visible());
    EXPECT_FALSE(s->textField->visible());

    // Hiding only schedules the removal, so the splash is still on the stage right after the call.
    // A second hide while one is pending changes nothing and logs that it didn't hide.
    ui->hideSplash();
    EXPECT_TRUE(splash());
    ui->hideSplash();
    EXPECT_TRUE(logHolds("hideSplash: didn't hide"));
    // The samples at 5 and 15 ms lie on either side of the 10 ms removal.
    advance(5);
    EXPECT_TRUE(splash());
    advance(10);
    EXPECT_FALSE(splash());
    EXPECT_TRUE(logHolds("hideSplash: complete"));

    // Shown again, a pending removal is called off; with now it goes at once.
    ui->showSplash("Error loading game");
    EXPECT_TRUE(s->textField->visible());
    EXPECT_FALSE(s->loading->visible());
    ui->hideSplash();
    ui->showSplash();
    // 50 ms is far past the 10 ms of the hide before it, so the splash would be gone if showing it
    // had not called the removal off.
    advance(50);
    EXPECT_TRUE(splash());
    ui->hideSplash(true);
    EXPECT_FALSE(splash());

    uiGame->buildHash.clear();
    // Without a build hash the label drops the whole bracketed part and does not leave empty
    // brackets.
    EXPECT_EQ(ui->splashLabel(), "Version: 1.2");
}

TEST_F(MiniGameUINoticesTest, AnErrorBoxTitlesItselfErrorAndCopiesItsTextMaskedOnATap) {
    auto closed = watch(ui->showError(orvane::Reason("network.down"), "Saving"));
    // The box is the last child of the root itself, so it lies above the layers added before it
    // and does not wait for the dialog stack.
    const auto box =
        std::dynamic_pointer_cast<orvane::VMiniGameDialogMessage>(layers().getChildAt(layers().numChildren() - 1));
    ASSERT_TRUE(box);
    EXPECT_TRUE(stack().views.empty()); // not on the dialog stack
    EXPECT_EQ(box->title->text(), "Error");
    EXPECT_EQ(box->message->text(), "Saving: network.down");
    // A box of 500 by 240 is centred on the stage: x is 290 and y is 840.
    EXPECT_EQ(box->x(), (1080 - 500) >> 1);
    EXPECT_EQ(box->y(), (1920 - 240) >> 1);

    tap(*box->message);
    EXPECT_EQ(clipboard->text(), "Saving: network.down");
    EXPECT_EQ(dialogs->shown.back(), "banner: Error trace copied to clipboard");
    tap(*box->close);
    loop.flush();
    ASSERT_TRUE(closed->value);
    EXPECT_FALSE(box->parent());

    // The language's texts: its title, and the "lib.error." text of a code.
    uiGame->lang.changeFromText("en", R"({"lib.error.title": "Oops", "lib.error.broken": "It broke"})");
    const auto second = ui->showRawMessage("Trace {\"sid\":\"abc123\"}", "Details");
    tap(*second->message);
    // Only the copied text is checked for the mask: the session value is replaced by stars while
    // the rest of the trace, quotes included, stays as it was.
    EXPECT_EQ(clipboard->text(), "Trace {\"sid\":\"***\"}");
    // The code is looked up behind the "lib.error." prefix. The "network.down" above had no such
    // text and was shown as the code itself.
    EXPECT_EQ(ui->formatError(orvane::Reason("broken")), "It broke");
    const auto third = ui->showErrorMessage(orvane::Reason("broken"));
    EXPECT_EQ(third->title->text(), "Oops");
    EXPECT_EQ(third->message->text(), "It broke");
}

TEST_F(MiniGameUINoticesTest, BeforeTheDisplayHasStartedDialogsCountAsClosedOrDeclined) {
    // This game gets a surface without a display, so nothing can be shown. Each promise must
    // settle all the same, or a caller waiting for the player's answer would hang: errors and
    // alerts resolve, a confirmation is declined.
    auto early = orvane::MiniGame::create<shellui_testing::UiGame>(sprite, makeFacade(),
                                                                   std::make_shared<orvane::NullDisplaySurface>());
    auto& host = *early->shellUi;
    auto error = watch(host.showError(orvane::Reason("load.sceneFailed")));
    auto alert = watch(host.showAlert("Update the game"));
    auto confirm = watch(host.showConfirm("Retry?"));
    loop.flush();
    EXPECT_TRUE(error->value);
    EXPECT_TRUE(alert->value);
    ASSERT_TRUE(confirm->reason);
    EXPECT_EQ(*confirm->reason, "cancelled");
    EXPECT_TRUE(logHolds("showError: no display to show it on"));
    // The test made this game itself, beside the fixture's own, and so disposes of it itself.
    early->dispose();
}

TEST_F(MiniGameUINoticesTest, WithoutARatingServiceTheRatingPromptResolvesFalse) {
    auto none = watch(ui->showRating(true));
    loop.flush();
    ASSERT_TRUE(none->value);
    // Having no service is an ordinary answer of false and not a rejection.
    EXPECT_EQ(*none->value, Value(false));

    // The service asks while it may; once the player has rated, only a forced prompt asks.
    uiGame->external()->setRating(std::make_shared<orvane::RatingAPI>("app"));
    // The order of the rows matters. The first prompt is answered with "rate", which is
    // remembered, so the unforced second one resolves false without a dialog and the forced third
    // one asks again.
    const struct { bool force, asks; } rows[] = {{false, true}, {false, false}, {true, true}};
    for (const auto& row : rows) {
        const std::size_t before = dialogs->shown.size();
        auto answer = watch(ui->showRating(row.force));
        loop.flush();
        ASSERT_TRUE(answer->value);
        EXPECT_EQ(dialogs->shown.size() > before, row.asks) << row.force;
        EXPECT_EQ(*answer->value, row.asks ? Value("rate") : Value(false)) << row.force;
    }
}

TEST_F(MiniGameUINoticesTest, APopUpIsCountedAndSavedBeforeItShowsAndNotShownPastItsViews) {
    const Value popup = {{"id", "p1"}, {"views", 2}, {"title", "News"}, {"message", "A new village"}};
    for (int call = 1; call <= 2; ++call) {
        ui->calls.clear();
        // The checks right after this call run before the loop is flushed, so the count and the
        // save must happen inside the call itself. A player who quits with the pop-up open has
        // then still used up a view.
        auto over = watch(ui->showPopup(popup));
        // Counted and saved before anything is on screen.
        EXPECT_EQ(ui->calls, std::vector<std::string>{"save"});
        EXPECT_EQ(data()["popupsViewed"]["p1"], call);
        loop.flush();
        const auto dialog = shown<orvane::VMiniGameDialogPopup>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title->text(), "News");
        EXPECT_EQ(dialog->message->text(), "A new village");
        // The pop-up names no size, so these are the defaults.
        EXPECT_EQ(dialog->w(), 400);
        EXPECT_EQ(dialog->h(), 300);
        advance(400);
        EXPECT_FALSE(over->settled());
        pressBack();
        advance(400);
        ASSERT_TRUE(over->value);
    }
    ui->calls.clear();
    // Both allowed views are used, so this call resolves without a dialog and without a save, and
    // the count stays at 2.
    auto third = watch(ui->showPopup(popup));
    loop.flush();
    EXPECT_TRUE(third->value);
    EXPECT_TRUE(logHolds("showPopup: already seen"));
    EXPECT_TRUE(ui->calls.empty());
    EXPECT_TRUE(stack().views.empty());
    EXPECT_EQ(data()["popupsViewed"], (Value{{"p1", 2}}));
}

TEST_F(MiniGameUINoticesTest, PendingPopUpsSkipOneWithoutIdAndOpenOnlyWebAddresses) {
    uiGame->config["popups"] = Value::array({
        Value{{"message", "no id"}},
        Value{{"id", "p2"}, {"button", "Visit"}, {"buttonWidth", 260}, {"url", "https://orvane.test/news"}},
    });
    // The entry without an id is logged and passed over, and the one after it is still shown.
    auto all = watch(ui->showPendingPopups());
    advance(400);
    EXPECT_TRUE(logHolds("showPopup: no id"));
    auto dialog = shown<orvane::VMiniGameDialogPopup>();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->buttons->numChildren(), 1);
    auto& visit = static_cast<orvane::Button&>(*dialog->buttons->getChildAt(0));
    EXPECT_EQ(visit.w(), 260);
    tap(visit);
    EXPECT_EQ(native->count("openUrl https://orvane.test/news"), 1u);
    // Opening the address leaves the pop-up on screen. The promise waits for the player to close
    // it.
    EXPECT_FALSE(all->settled());
    pressBack();
    advance(400);
    EXPECT_TRUE(all->settled());

    // A script address opens nothing, neither from the button nor as a web view, and still counts.
    auto script = watch(ui->showPopup({{"id", "p3"}, {"button", "Go"}, {"url", "javascript:alert(1)"}}));
    advance(400);
    dialog = shown<orvane::VMiniGameDialogPopup>();
    ASSERT_TRUE(dialog);
    tap(*dialog->buttons->getChildAt(0));
    EXPECT_TRUE(logHolds("goUrl: refused"));
    pressBack();
    advance(400);
    auto webview = watch(ui->showPopup({{"id", "p4"}, {"type", "webview"}, {"url", "javascript:alert(1)"}}));
    loop.flush();
    EXPECT_TRUE(webview->value);
    EXPECT_EQ(data()["popupsViewed"]["p3"], 1);
    EXPECT_EQ(data()["popupsViewed"]["p4"], 1);
    // Both records are searched, the native calls and the dialogs shown. This has to come before
    // the web page below, which rightly adds a "webview:" line. The rfind from position 0 matches
    // only at the start of a line.
    for (const auto& call : native->calls())
        EXPECT_EQ(call.find("javascript"), std::string::npos) << call;
    for (const auto& line : dialogs->shown)
        EXPECT_EQ(line.rfind("webview:", 0), std::string::npos) << line;

    auto page = watch(ui->showPopup({{"id", "p5"}, {"type", "webview"}, {"url", "https://orvane.test/page"}}));
    loop.flush();
    EXPECT_TRUE(page->value);
    EXPECT_EQ(dialogs->shown.back(), "webview: https://orvane.test/page");
}

TEST_F(MiniGameUINoticesTest, ACalloutGoesOnItsLayerAndLeavesOnTheBackKeyRaisingRemoved) {
    auto callout = theme().createCallout("Tip");
    int removed = 0;
    callout->signalRemoved.add([&removed] { ++removed; });
    auto shownOutcome = watch(ui->showCallout(callout));
    EXPECT_EQ(callout->parent(), layers().layerCallouts.get());
    advance(400);
    // This promise settles once the callout is up, unlike a pop-up's, which settles when it is
    // closed.
    EXPECT_TRUE(shownOutcome->value);
    pressBack();
    advance(400);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(callout->parent());
    EXPECT_TRUE(callout->isDisposed());
    // Removing it again, or none, settles at once.
    auto again = watch(ui->removeCallout(callout));
    loop.flush();
    EXPECT_TRUE(again->value);
}

TEST_F(MiniGameUINoticesTest, ASelectDialogPickSetsTheValueAfterTheDialogLeaves) {
    auto select = theme().createSelect();
    select->setValues(Value::array({"a", "b", "c"}));
    select->setValue("a");
    int changes = 0;
    select->signalChanged.add([&changes] { ++changes; });
    auto done = watch(ui->showSelectDialog(select));
    advance(400);
    auto dialog = shown<orvane::VMiniGameDialogSelect>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->list->selectedIndex(), 0);
    const auto row = dialog->list->getItemRenderer(2);
    ASSERT_TRUE(row);
    tap(*row);
    // The pick is held back while the dialog leaves. Right after the tap the value is still "a";
    // 0.4 s later it is "c" and the change has been raised once.
    EXPECT_EQ(select->value(), Value("a"));
    advance(400);
    EXPECT_EQ(select->value(), Value("c"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(done->value);

    // Closed without a pick, nothing changes.
    auto closed = watch(ui->showSelectDialog(select));
    advance(400);
    pressBack();
    advance(400);
    // Closing the chooser resolves its promise, where backing out of a confirmation rejects it.
    EXPECT_TRUE(closed->value);
    EXPECT_EQ(select->value(), Value("c"));
    EXPECT_EQ(changes, 1);
}

TEST_F(MiniGameUINoticesTest, ACalloutChooserPicksOnATapInsideAndLeavesOnATapOutside) {
    // The theme's settings serve other selects too, so the callout flag is set on a copy.
    auto settings = theme().selectSettings->clone();
    settings->isCallout = true;
    auto select = theme().createSelect(settings);
    select->setValues(Value::array({"x", "y"}));
    layers().layerViews->addChild(select);
    select->setPosition(100, 300);
    int changes = 0;
    select->signalChanged.add([&changes] { ++changes; });

    auto picked = watch(ui->showSelectCallout(select));
    advance(400);
    ASSERT_EQ(layers().layerCallouts->numChildren(), 1);
    auto callout = std::dynamic_pointer_cast<orvane::Callout>(layers().layerCallouts->getChildAt(0));
    auto list = std::dynamic_pointer_cast<orvane::InfiniteContainer>(callout->content());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->w(), 500);
    tap(*list->getItemRenderer(1));
    advance(400);
    EXPECT_EQ(select->value(), Value("y"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(picked->value);
    EXPECT_EQ(layers().layerCallouts->numChildren(), 0);

    auto left = watch(ui->showSelectCallout(select));
    advance(400);
    // This point is far from both the select at 100, 300 and its list, so the tap counts as
    // outside and closes the callout without a pick.
    tapAt(1000, 1800);
    advance(400);
    EXPECT_TRUE(left->value);
    EXPECT_EQ(layers().layerCallouts->numChildren(), 0);
    EXPECT_EQ(select->value(), Value("y"));
    EXPECT_EQ(changes, 1);
}

TEST_F(MiniGameUINoticesTest, TheSimpleBackgroundCoversTheViewsLayerUntilHidden) {
    ui->showSimpleBackground();
    auto& views = *layers().layerViews;
    ASSERT_EQ(views.numChildren(), 1);
    const auto background = std::dynamic_pointer_cast<orvane::VMiniGameHomeScreen>(views.getChildAt(0));
    ASSERT_TRUE(background);
    EXPECT_TRUE(background->visible());
    // The background is a home screen built without its button list, so code that touches the list
    // must allow for null.
    EXPECT_FALSE(background->buttonList);
    EXPECT_EQ(orvane::Container::getWidth(*background->background), 1080);
    EXPECT_EQ(orvane::Container::getHeight(*background->background), 1920);
    ui->hideSimpleBackground();
    EXPECT_EQ(views.numChildren(), 0);
    EXPECT_TRUE(background->isDisposed());
}

TEST_F(MiniGameUINoticesTest, TheLinkDialogNamesTheServiceAndShowsEachAccountOnItsButton) {
    uiGame->lang.changeFromText("en", R"({"lib.login.linkConfirm": "This {service} account has other progress.",
        "lib.login.services.facebook": "Facebook", "lib.general.load": "Load", "lib.general.overwrite": "Keep"})");
    int loads = 0, overwrites = 0;
    orvane::UiHost::LinkDialog choice;
    choice.service = "facebook";
    choice.remote = {{"name", "Ann"}, {"value", 12}};
    choice.local = {{"name", "Bob"}, {"value", 0}};
    // The name is read as a string because dump() would put quotes around it; the number has none
    // to lose. Ann's account gives "Ann", a line break and "12pts".
    choice.displayFn = [](const Value& account) {
        return account["name"].get<std::string>() + "\n" + account["value"].dump() + "pts";
    };
    choice.loadFn = [&loads] {
        ++loads;
        return Promise<void>::resolvedWith();
    };
    // As the login handler does: this account wins, every dialog goes while the link is sent again.
    choice.overwriteFn = [this, &overwrites] {
        ++overwrites;
        // The dialog is taken away from inside its own button's handler. The promise must still
        // resolve as a choice made and not be rejected as cancelled.
        ui->hideAllDialogs();
        return Promise<void>::resolvedWith();
    };

    auto loaded = watch(ui->showLinkDialog(choice));
    advance(400);
    auto dialog = shown<orvane::VMiniGameLinkDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isModal);
    // The placeholder takes the language's name for the service, found under
    // "lib.login.services.", and not the raw id.
    EXPECT_EQ(dialog->message->text(), "This Facebook account has other progress.");
    EXPECT_EQ(dialog->load->textLabel(), "Ann\n12pts");
    EXPECT_EQ(dialog->overwrite->textLabel(), "Bob\n0pts");
    // Two buttons share the row: (480 - 10) / 2 each.
    EXPECT_EQ(dialog->load->w(), 235);
    // The second button starts after the first and the gap: 235 + 10.
    EXPECT_EQ(dialog->overwrite->x(), 245);
    tap(*dialog->load);
    loop.flush();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(loaded->value);
    // Clears the stack so that the next lookup finds the new dialog and not this one.
    ui->hideAllDialogs();

    auto kept = watch(ui->showLinkDialog(choice));
    advance(400);
    tap(*shown<orvane::VMiniGameLinkDialog>()->overwrite);
    advance(400);
    EXPECT_EQ(overwrites, 1);
    EXPECT_TRUE(kept->value);
    EXPECT_TRUE(stack().views.empty());

    auto cancelled = watch(ui->showLinkDialog(choice));
    advance(400);
    pressBack();
    advance(400);
    // Backing out chooses neither account, so the promise is rejected and neither function is
    // meant to run.
    ASSERT_TRUE(cancelled->reason);
    EXPECT_EQ(*cancelled->reason, "cancelled");
}

} // namespace
