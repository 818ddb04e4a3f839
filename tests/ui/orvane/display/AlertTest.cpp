/*
 * Checks the alert dialog on a classic stage with a manual clock: its scaled sizes, button layout,
 * answers, markup handling, overlay and centring. Each test first picks a screen, which builds a
 * new stage and sets the static ratio, and then creates alerts that take their sizes from that
 * ratio. Showing an alert returns a promise, which the tests watch while they click or tap and
 * advance the clock through the drop-in and hide animations. An answer arrives only after the hide
 * has run, so the elapsed times matter as much as the input.
 */
#include "orvane/display/Alert.h"
#include "common/PromiseOutcome.h"
#include "orvane/localization/Lang.h"
#include "runtime/classic/MouseEvent.h"
#include "ui/orvane/display/ClassicDialogTest.h"

#include <memory>
#include <string>
#include <vector>

using orvane::Alert;
using orvane::Markup;
using testing_support::watch;

namespace {

class AlertTest : public ui_test::ClassicDialogTest {
protected:
    // Width and height are design sizes that the ratio scales, so a test must choose its screen
    // before calling this. The alert is on the stage before it is shown.
    std::shared_ptr<Alert> make(unsigned width = 400, unsigned height = 200) {
        auto alert = std::make_shared<Alert>(width, height);
        alert->addTo(*stage);
        return alert;
    }
    // The button with that text, which must be there.
    static orvane::AlertButton& button(Alert& alert, const std::string& text) {
        for (const auto& b : alert.buttons)
            if (b->text() == text)
                return *b;
        // ADD_FAILURE does not stop the test, and a reference must still be returned, so the first
        // button stands in. This needs an alert with at least one button.
        ADD_FAILURE() << "no button " << text;
        return *alert.buttons.front();
    }
    // A point of the button's graphics: whether its drawing covers it.
    static bool covers(const orvane::AlertButton& b, double x, double y) { return b.graphics().hits(x, y); }
};

} // namespace

TEST_F(AlertTest, SizesPassThroughTheScreensRatio) {
    phone();
    EXPECT_DOUBLE_EQ(Alert::ratio(), 2.34);
    // 500 × 2.34 is exactly 1170, while 18 × 2.34 = 42.12 becomes 42. The default body is 500 ×
    // 300 design units, hence 1170 × 702 on the phone.
    EXPECT_EQ(Alert::u(500), 1170u);
    EXPECT_EQ(Alert::u(18), 42u);
    Alert alert;
    EXPECT_EQ(alert.dialogWidth, 1170u);
    EXPECT_EQ(alert.dialogHeight, 702u);
    EXPECT_EQ(alert.formatTitle.size, 42);

    designSizes();
    EXPECT_DOUBLE_EQ(Alert::ratio(), 1);
    // Constructed after the ratio changed, since an alert takes its sizes when it is made.
    Alert plain;
    EXPECT_EQ(plain.dialogWidth, 500u);
    EXPECT_EQ(plain.buttonHeight, 60u);
}

TEST_F(AlertTest, ButtonsStackUnderTheBodyAndTheDialogIsCentredOnItsTotalHeight) {
    struct Case {
        bool phone;
        std::vector<std::string> options;
        double x, y;
        std::vector<double> buttonYs;
    };
    // Phone: 936 × 468 body, buttons 140 high with 5 of spacing. Design: 400 × 200, 60 and 2.
    const Case cases[] = {
        {true, {"OK"}, 72, 863, {473}},
        {true, {"A", "B", "C"}, 72, 718, {473, 618, 763}},
        {false, {"OK"}, 340, 829, {202}},
        {false, {"A", "B", "C"}, 340, 767, {202, 264, 326}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.phone ? "phone, " : "design, ") + std::to_string(c.options.size()));
        // Either call replaces the stage, so the alert has to be made afterwards, and the one from
        // the previous case is disposed at the end of its pass.
        c.phone ? phone() : designSizes();
        auto alert = make();
        if (c.options.size() == 1)
            alert->show(Markup("Text"), Markup("Title"));
        else
            alert->showOptions(c.options, Markup("Text"));
        seconds(0.5); // the drop-in is over
        EXPECT_EQ(alert->dialog->x(), c.x);
        EXPECT_EQ(alert->dialog->y(), c.y);
        EXPECT_EQ(alert->dialog->alpha(), 1);
        // Fatal on a mismatch, because the loop below indexes the buttons by the expected
        // positions.
        ASSERT_EQ(alert->buttons.size(), c.buttonYs.size());
        for (std::size_t i = 0; i < c.buttonYs.size(); ++i) {
            const auto& b = *alert->buttons[i];
            EXPECT_EQ(b.text(), c.options[i]);
            EXPECT_EQ(b.x(), 0);
            EXPECT_EQ(b.y(), c.buttonYs[i]);
            EXPECT_EQ(b.label()->fieldWidth(), alert->dialogWidth - 2.0 * alert->dialogPadding);
            // Only the last button has rounded bottom corners.
            const bool last = i + 1 == c.buttonYs.size();
            // A point one pixel inside a corner is covered when the corner is square and missed
            // when it is rounded. That makes the drawn shape testable without rendering.
            EXPECT_TRUE(covers(b, 1, 1));
            EXPECT_EQ(covers(b, 1, alert->buttonHeight - 1.0), !last);
            EXPECT_EQ(covers(b, alert->dialogWidth - 1.0, alert->buttonHeight - 1.0), !last);
        }
        // The body's top corners are rounded, its bottom ones square.
        EXPECT_FALSE(alert->dialog->graphics().hits(1, 1));
        EXPECT_TRUE(alert->dialog->graphics().hits(1, alert->dialogHeight - 1.0));
        alert->dispose();
    }
}

TEST_F(AlertTest, ShowResolvesOnlyOnceTheHideHasFinished) {
    phone();
    auto alert = make();
    auto answer = watch(alert->show(Markup("Saved.")));
    seconds(0.5);
    click(button(*alert, "OK"));
    // The hide takes between 0.25 and 0.35 s: at the first check the dialog is partly faded, still
    // on the stage and unanswered. By the second it has answered once, left the stage and been
    // disposed.
    seconds(0.25);
    EXPECT_FALSE(answer->settled());
    EXPECT_EQ(alert->parent(), stage.get());
    EXPECT_LT(alert->dialog->alpha(), 1);
    seconds(0.1);
    ASSERT_TRUE(answer->value);
    EXPECT_TRUE(*answer->value);
    EXPECT_EQ(answer->calls, 1);
    EXPECT_EQ(alert->parent(), nullptr);
    EXPECT_TRUE(alert->disposed());
}

TEST_F(AlertTest, TheChosenButtonGivesTheAnswer) {
    designSizes();
    struct Case {
        const char* choice;
        bool confirmed;
    };
    // The click comes without waiting for the drop-in, so buttons must react while the dialog is
    // still moving. "No" resolves the promise with false; it does not reject it.
    for (const Case c : {Case{"Yes", true}, Case{"No", false}}) {
        SCOPED_TRACE(c.choice);
        auto alert = make();
        auto answer = watch(alert->showConfirm(Markup("Quit?")));
        ASSERT_EQ(alert->buttons.size(), 2u);
        EXPECT_EQ(alert->buttons[0]->text(), "Yes");
        EXPECT_EQ(alert->buttons[1]->text(), "No");
        click(button(*alert, c.choice));
        seconds(0.4);
        ASSERT_TRUE(answer->value);
        EXPECT_EQ(*answer->value, c.confirmed);
    }
    // With options the answer is the text of the chosen button, not a bool.
    for (const char* choice : {"Red", "Green", "Blue"}) {
        auto alert = make();
        auto answer = watch(alert->showOptions({"Red", "Green", "Blue"}, Markup("Pick one")));
        // On a touch screen a tap chooses.
        tap(button(*alert, choice));
        // A second click while it hides changes nothing.
        click(button(*alert, "Red"));
        seconds(0.4);
        ASSERT_TRUE(answer->value);
        EXPECT_EQ(*answer->value, choice);
        EXPECT_EQ(answer->calls, 1);
    }
}

// A button added before show() comes ahead of the dialog's own, and its callback neither hides the
// alert nor settles the promise. The full second waited after the click is longer than a hide
// would take, so a wrongly started one would be noticed.
TEST_F(AlertTest, ACallersButtonStandsFirstAndDoesNotAnswer) {
    designSizes();
    auto alert = make();
    int links = 0;
    alert->addButton("Terms of use", [&] { ++links; });
    auto answer = watch(alert->show(Markup("Accept the terms?"), {}, "Accept"));
    ASSERT_EQ(alert->buttons.size(), 2u);
    EXPECT_EQ(alert->buttons[0]->text(), "Terms of use");
    EXPECT_EQ(alert->buttons[1]->text(), "Accept");
    click(*alert->buttons[0]);
    seconds(1);
    EXPECT_EQ(links, 1);
    EXPECT_FALSE(answer->settled());
    EXPECT_EQ(alert->parent(), stage.get());
    click(*alert->buttons[1]);
    seconds(0.4);
    ASSERT_TRUE(answer->value);
    EXPECT_TRUE(*answer->value);
}

TEST_F(AlertTest, HiddenByAnotherWayItAnswersCancelled) {
    designSizes();
    auto alert = make();
    std::shared_ptr<testing_support::Outcome<bool>> hidden;
    // The callback hides the alert itself, which gives two promises: the one from hide() resolves
    // with true, and the one from show() is rejected as cancelled because no answering button was
    // pressed. Both wait for the animation, so neither has settled after 0.2 s.
    alert->addButton("Restore", [&] { hidden = watch(alert->hide()); });
    auto answer = watch(alert->show(Markup("Restore purchases?")));
    click(button(*alert, "Restore"));
    seconds(0.2);
    EXPECT_FALSE(hidden->settled());
    EXPECT_FALSE(answer->settled());
    seconds(0.2);
    ASSERT_TRUE(hidden->value);
    EXPECT_TRUE(*hidden->value);
    ASSERT_TRUE(answer->reason);
    EXPECT_EQ(answer->reason->message(), "cancelled");

    // Disposed without an answer: cancelled as well.
    auto other = make();
    auto options = watch(other->showOptions({"A", "B"}, Markup("Text")));
    other->dispose();
    // Disposing runs no hide animation, so flushing the loop is enough to deliver the rejection
    // without advancing the clock.
    loop.flush();
    ASSERT_TRUE(options->reason);
    EXPECT_EQ(options->reason->message(), "cancelled");
}

TEST_F(AlertTest, TitlesAndTextsShowMarkupOfTheirValuesAsText) {
    designSizes();
    auto alert = make();
    orvane::Lang lang("en", {{"alert.title", "<b>Hello {name}</b>"}, {"alert.text", "Level {n} <i>done</i>"}});
    const orvane::Value params = {{"name", "<i>Eve</i> & <a href='x'>co</a>"}, {"n", 3}};
    // Only the inserted values are escaped, before they go into the table's text. Escaping the
    // finished string would also turn the table's own bold and italic tags into visible
    // characters.
    const Markup title = Markup::trusted(lang.t("alert.title", Markup::escaped(params)));
    const Markup text = Markup::trusted(lang.t("alert.text", Markup::escaped(params)));
    alert->show(text, title);
    // The table's own tags are read; the value's are shown as they are.
    EXPECT_EQ(alert->labelTitle->text(), "Hello <i>Eve</i> & <a href='x'>co</a>");
    EXPECT_EQ(alert->labelMessage->text(), "Level 3 done");

    // A plain text given as it is keeps its markup characters.
    auto plain = make();
    plain->show(Markup("<b>not bold</b>"), Markup("1 < 2"));
    EXPECT_EQ(plain->labelTitle->text(), "1 < 2");
    EXPECT_EQ(plain->labelMessage->text(), "<b>not bold</b>");
}

TEST_F(AlertTest, TheOverlayTakesEveryTouchAndPress) {
    designSizes();
    int below = 0;
    // This sprite fills the stage and is added before the alert, so it lies beneath the overlay.
    // It counts each event type the overlay is meant to stop, and a single one getting through
    // makes the count non-zero.
    auto back = std::make_shared<rt::classic::Sprite>();
    back->graphics().beginFill(0x336699);
    back->graphics().drawRect(0, 0, 1080, 1920);
    for (const auto& type : Alert::STOP_PROPAGATION_EVENTS)
        back->addEventListener(type, [&](rt::Event&) { ++below; });
    stage->addChild(back);
    auto alert = make();
    alert->show(Markup("Busy"));
    seconds(0.5);
    // A corner of the dimmed screen, far from the dialog: taken, and nothing under it hears it.
    EXPECT_TRUE(stage->touchBegin(1, 5, 5));
    EXPECT_TRUE(stage->touchMove(1, 8, 8));
    EXPECT_TRUE(stage->touchEnd(1, 8, 8));
    EXPECT_TRUE(stage->mouseDown(5, 1900));
    EXPECT_TRUE(stage->mouseUp(5, 1900));
    EXPECT_EQ(below, 0);

    // Once gone, the stage beneath is reached again.
    click(button(*alert, "OK"));
    seconds(0.4);
    // False means that nothing took the touch, although the sprite beneath did hear it.
    EXPECT_FALSE(stage->touchBegin(2, 5, 5));
    EXPECT_GT(below, 0);
}

TEST_F(AlertTest, AStageResizeCentresTheDialogAgain) {
    designSizes();
    auto alert = make();
    alert->show(Markup("Text"));
    seconds(0.5);
    // The total height is 200 + 2 + 60 = 262 in design sizes, the same sum as for the first
    // placement. Resizing moves the dialog without redrawing the overlay, which stays 1080 wide on
    // a stage of 800.
    stage->resize(800, 1000);
    EXPECT_EQ(alert->dialog->x(), 200);       // half(800 − 400)
    EXPECT_EQ(alert->dialog->y(), 369);       // half(1000 − 262)
    EXPECT_EQ(alert->overlay->width(), 1080); // the overlay keeps the last drawing
}
