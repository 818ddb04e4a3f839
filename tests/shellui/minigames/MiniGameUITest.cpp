/*
 * Checks how the UI host shows, covers, closes and hides dialogs, moving a simulated clock to
 * points just before and just after each step ends. Two promises matter: the one from showDialog
 * settles when the dialog has fully come in, and the dialog's own settles when it leaves, with
 * true if the player closed it and false if it was covered or hidden. The dialogs share one layer,
 * one overlay and one list of back-key entries, so many tests check that all three agree. The last
 * tests cover the cache of dialogs by class and the developer keys.
 */
#include "orvane/minigames/MiniGameUI.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "runtime/classic/Stage.h"
#include "shellui/support/ShellUiTest.h"

#include <memory>
#include <string>

using orvane::VMiniGameDialog;
using testing_support::watch;

namespace {

// What a dialog raised, and its promise of the showing watched.
struct Watched {
    std::shared_ptr<VMiniGameDialog> dialog;
    // Closed means closed by the player; hidden counts every time the dialog goes out of sight.
    int closed = 0, hidden = 0, foreground = 0, background = 0;
};

class MiniGameUITest : public shellui_testing::ShellUiTest {
protected:
    // The listeners hold a plain pointer to the record because the record owns the dialog and the
    // dialog owns its signals; a shared pointer would close that circle and neither would ever be
    // freed. The record must therefore stay alive for as long as its dialog can raise a signal.
    std::shared_ptr<Watched> watched(std::shared_ptr<VMiniGameDialog> dialog) {
        auto w = std::make_shared<Watched>();
        w->dialog = std::move(dialog);
        w->dialog->signalClosed.add([w = w.get()] { ++w->closed; });
        w->dialog->signalHide.add([w = w.get()] { ++w->hidden; });
        w->dialog->signalForeground.add([w = w.get()] { ++w->foreground; });
        w->dialog->signalBackground.add([w = w.get()] { ++w->background; });
        return w;
    }
    std::shared_ptr<Watched> alert() { return watched(theme().createDialogAlert()); }
    orvane::VMiniGameDialogViewStack& layer() { return *ui->root()->layerDialogs; }
    rt::DisplayObject& overlay() { return *layer().overlay; }
};

TEST_F(MiniGameUITest, AFirstDialogComesInWithTheOverlayAndIsShownAfterThreeTenths) {
    auto a = alert();
    a->dialog->isModal = true;
    auto shown = watch(ui->showDialog(a->dialog));
    loop.flush();
    // Holds after a flush alone: the overlay is up, and blocks touches, before the dialog has
    // begun to arrive.
    EXPECT_TRUE(overlay().visible());
    EXPECT_TRUE(overlay().touchable());
    EXPECT_DOUBLE_EQ(overlay().alpha(), 0.7);
    EXPECT_EQ(a->foreground, 1);
    EXPECT_FALSE(a->dialog->touchable());

    // 280 ms is still short of the 300 ms entry and 280 + 40 = 320 ms is past it, which pins the
    // length without depending on the exact frame.
    advance(280);
    EXPECT_FALSE(shown->settled());
    advance(40);
    ASSERT_TRUE(shown->value);
    EXPECT_EQ(*shown->value, a->dialog);
    // Centred in whole units, fully opaque and touchable.
    EXPECT_EQ(a->dialog->x(), (1080 - 500) / 2);
    // The dialog is 500 by 240 on a stage of 1080 by 1920, so it stands at 290, 840.
    EXPECT_EQ(a->dialog->y(), (1920 - 240) / 2);
    EXPECT_DOUBLE_EQ(a->dialog->alpha(), 1);
    EXPECT_TRUE(a->dialog->touchable());
    // Being shown settles the promise of showDialog only; the dialog's own stays open until it
    // leaves.
    EXPECT_FALSE(a->dialog->promise().completed());
}

TEST_F(MiniGameUITest, ANewerDialogCoversTheFirstWhichComesBackWithItsPromiseSettled) {
    auto a = alert(), b = alert();
    ui->showDialog(a->dialog);
    advance(400);
    // Kept so that the end of the test can tell whether the dialog still has this very promise.
    const auto aPromise = a->dialog->promise();
    auto aOutcome = watch(aPromise);

    auto bShown = watch(ui->showDialog(b->dialog));
    // The hand-over runs in two halves of 300 ms: the old dialog fades out, then the new one comes
    // in. At 320 ms the first is gone, at 570 ms the second is not yet in, and at 630 ms it is.
    advance(280);
    EXPECT_FALSE(aOutcome->settled());
    advance(40);
    // A faded out: covered is not closed.
    ASSERT_TRUE(aOutcome->value);
    EXPECT_FALSE(*aOutcome->value);
    EXPECT_EQ(a->hidden, 1);
    EXPECT_EQ(a->closed, 0);
    EXPECT_FALSE(a->dialog->visible());
    advance(250);
    EXPECT_FALSE(bShown->settled());
    advance(60);
    ASSERT_TRUE(bShown->value);
    EXPECT_EQ(*bShown->value, b->dialog);

    ui->hideDialog(b->dialog);
    advance(700);
    EXPECT_TRUE(a->dialog->visible());
    EXPECT_DOUBLE_EQ(a->dialog->alpha(), 1);
    EXPECT_EQ(a->foreground, 2);
    // Not renewed on the way back.
    EXPECT_TRUE(a->dialog->promise() == aPromise);
    // Coming back into view must not settle the promise a second time.
    EXPECT_EQ(aOutcome->calls, 1);
}

TEST_F(MiniGameUITest, TheBackKeyClosesTheNewestFirstAsThePlayerWhileHidingIsNoClose) {
    auto a = alert(), b = alert();
    ui->showDialog(a->dialog);
    advance(400);
    ui->showDialog(b->dialog);
    advance(700);
    auto bOutcome = watch(b->dialog->promise());

    pressBack();
    advance(700);
    ASSERT_TRUE(bOutcome->value);
    // True because the player closed it. The dialog hidden by code at the end of this test gives
    // false and raises no closed signal.
    EXPECT_TRUE(*bOutcome->value);
    EXPECT_EQ(b->closed, 1);
    EXPECT_EQ(a->closed, 0);
    EXPECT_TRUE(a->dialog->visible());

    pressBack();
    // 400 ms is enough here, as no covered dialog is left that has to come back.
    advance(400);
    EXPECT_EQ(a->closed, 1);
    EXPECT_TRUE(a->dialog->wasUserClosed);
    EXPECT_FALSE(a->dialog->visible());
    EXPECT_FALSE(overlay().visible());

    auto c = alert();
    ui->showDialog(c->dialog);
    advance(400);
    auto cOutcome = watch(c->dialog->promise());
    ui->hideDialog(c->dialog);
    advance(400);
    ASSERT_TRUE(cOutcome->value);
    EXPECT_FALSE(*cOutcome->value);
    EXPECT_EQ(c->closed, 0);
    EXPECT_EQ(c->hidden, 1);
    // Taken off the back key with it: a press now reaches no dialog.
    EXPECT_EQ(ui->back->size(), 0u);
}

TEST_F(MiniGameUITest, ADialogShownAgainOverAnotherHasOneBackKeyEntryOnTop) {
    auto a = alert(), b = alert();
    ui->showDialog(a->dialog);
    advance(400);
    ui->showDialog(b->dialog);
    advance(700);
    ui->showDialog(a->dialog);
    advance(700);
    // The dialog shown again moves its entry to the top instead of adding one; a third entry would
    // make a later key press act on a dialog that is already closed.
    EXPECT_EQ(ui->back->size(), 2u);

    pressBack();
    advance(700);
    EXPECT_EQ(a->closed, 1);
    EXPECT_EQ(b->closed, 0);
    EXPECT_TRUE(b->dialog->visible());
    pressBack();
    advance(700);
    EXPECT_EQ(b->closed, 1);
    // Nothing stale is left for the key.
    EXPECT_EQ(ui->back->size(), 0u);
    EXPECT_EQ(a->closed, 1);
}

TEST_F(MiniGameUITest, ATapOnTheOverlayClosesADialogThatAllowsItModalOrNot) {
    // The overlay's strength follows `modal` and the reaction to a tap follows `closeableOutside`.
    // Without modal the overlay stays at 0.01, nearly invisible, and still takes the tap.
    const struct {
        bool modal, closeableOutside;
        double overlayAlpha;
        bool closes;
    } cases[] = {{true, true, 0.7, true}, {false, true, 0.01, true}, {true, false, 0.7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.modal ? "modal" : "not modal") + (c.closeableOutside ? ", closeable" : ""));
        auto d = alert();
        d->dialog->isModal = c.modal;
        d->dialog->settings->isCloseableOutside = c.closeableOutside;
        ui->showDialog(d->dialog);
        advance(400);
        EXPECT_DOUBLE_EQ(overlay().alpha(), c.overlayAlpha);
        // A corner of the screen, far from the dialog.
        tapAt(20, 20);
        advance(400);
        EXPECT_EQ(d->closed, c.closes ? 1 : 0);
        EXPECT_EQ(d->dialog->promise().completed(), c.closes);
        // Clears the layer for the next case. In the last one the dialog is still up, because the
        // tap was not allowed to close it.
        ui->hideAllDialogs();
        advance(100);
    }
}

TEST_F(MiniGameUITest, HidingAllSettlesEveryPromiseDisposesWhatAskedItAndHidesTheOverlay) {
    int lastRemoved = 0;
    ui->signalLastDialogRemoved().add([&] { ++lastRemoved; });
    auto a = alert(), b = alert(), c = alert();
    // The second argument of showDialog asks for the dialog to be disposed once it is gone; `b`
    // does not ask, so it must survive.
    ui->showDialog(a->dialog, true);
    advance(400);
    ui->showDialog(b->dialog, false);
    advance(700);
    ui->showDialog(c->dialog, true);
    advance(700);
    auto cOutcome = watch(c->dialog->promise());

    ui->hideAllDialogs();
    // No time is advanced: hiding all works at once, without a fade.
    loop.flush();
    for (const auto& d : {a, b, c}) {
        EXPECT_TRUE(d->dialog->promise().completed());
        EXPECT_EQ(d->closed, 0);
    }
    ASSERT_TRUE(cOutcome->value);
    EXPECT_FALSE(*cOutcome->value);
    EXPECT_TRUE(a->dialog->isDisposed());
    EXPECT_FALSE(b->dialog->isDisposed());
    EXPECT_TRUE(c->dialog->isDisposed());
    EXPECT_FALSE(b->dialog->visible());
    EXPECT_FALSE(overlay().visible());
    EXPECT_FALSE(overlay().touchable());
    EXPECT_TRUE(layer().views.empty());
    // Clearing everything in one go does not count as the last dialog being removed, so this
    // signal stays silent.
    EXPECT_EQ(lastRemoved, 0);
    EXPECT_EQ(ui->back->size(), 0u);
}

TEST_F(MiniGameUITest, HidingAllDuringAHandOverEndsItAndDisposesTheDialogThatWasLeaving) {
    auto a = alert(), b = alert();
    ui->showDialog(a->dialog, true);
    advance(400);
    ui->showDialog(b->dialog, true);
    // 100 ms falls inside the fade-out of `a`, when `b` has been asked for but has not come in.
    // `a` is then no longer current, yet it must be disposed too.
    advance(100);

    ui->hideAllDialogs();
    advance(700);
    EXPECT_TRUE(a->dialog->isDisposed());
    EXPECT_TRUE(b->dialog->isDisposed());
    EXPECT_TRUE(a->dialog->promise().completed());
    EXPECT_TRUE(b->dialog->promise().completed());
    // The long wait above would let a leftover step of the broken hand-over bring `b` in after
    // all.
    EXPECT_EQ(b->foreground, 0);
    EXPECT_FALSE(overlay().visible());

    // The layer still works afterwards.
    auto d = alert();
    auto shown = watch(ui->showDialog(d->dialog));
    advance(400);
    EXPECT_TRUE(shown->value);
    EXPECT_TRUE(overlay().visible());
}

TEST_F(MiniGameUITest, GetDialogCachesOneDialogPerClassAndCleansItOnReuse) {
    auto first = ui->getDialog<orvane::VMiniGameDialogConfirm>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->game, uiGame.get());
    int hides = 0;
    first->signalHide.add([&] { ++hides; });
    first->wasUserClosed = true;

    // Reuse gives back the same object, so listeners and the closed flag of its last user have to
    // be wiped; otherwise an old listener would fire for the new use.
    auto again = ui->getDialog<orvane::VMiniGameDialogConfirm>();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->signalHide.numListeners(), 0u);
    EXPECT_FALSE(again->wasUserClosed);
    // Another class has its own.
    EXPECT_NE(std::static_pointer_cast<VMiniGameDialog>(ui->getDialog<orvane::VMiniGameDialogAlert>()),
              std::static_pointer_cast<VMiniGameDialog>(first));
}

TEST_F(MiniGameUITest, DeveloperKeysNeedCtrlAltAndATester) {
    constexpr unsigned L = orvane::MiniGameUI::KEY_LOG;
    const auto viewers = [&] { return stage->numChildren() - 1; }; // the game's sprite is the first child

    // Both modifiers are held, so only the missing tester status can be what stops the key.
    keyUp(L, true, true);
    EXPECT_FALSE(ui->logShown());
    EXPECT_EQ(viewers(), 0);

    orvane::MiniGameTesting::ENABLED = true;
    // Each incomplete pair of modifiers is tried with the tester status already on.
    for (const auto& [ctrl, alt] : {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
        keyUp(L, ctrl, alt);
        EXPECT_FALSE(ui->logShown()) << ctrl << alt;
    }
    keyUp(L, true, true);
    EXPECT_TRUE(ui->logShown());
    EXPECT_EQ(viewers(), 1);
    // The same key closes the viewer again and takes it off the stage.
    keyUp(L, true, true);
    EXPECT_FALSE(ui->logShown());
    EXPECT_EQ(viewers(), 0);

    keyUp(orvane::MiniGameUI::KEY_OPTIONS, true, true);
    EXPECT_EQ(ui->calls, std::vector<std::string>{"options: all"});
    keyUp(orvane::MiniGameUI::KEY_STATS, true, true);
    EXPECT_TRUE(uiGame->scene->showStats);

    // A debugging runtime opens them to anyone.
    orvane::MiniGameTesting::ENABLED = false;
    // The tester flag is switched off first, so the runtime flag alone has to open the log.
    orvane::MiniGame::debugRuntime = true;
    keyUp(L, true, true);
    EXPECT_TRUE(ui->logShown());
    ui->hideLog();
}

} // namespace
