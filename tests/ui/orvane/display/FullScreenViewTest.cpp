/*
 * Checks the full-screen view's layout on a 600 × 800 stage, its redraw after a resize, and how it
 * handles input. The view lays itself out when added to the stage, so the title is set before
 * that. Touches outside the close square pass through, while a click or tap on the square disposes
 * the view and takes it off the stage.
 */
#include "orvane/display/FullScreenView.h"
#include "ui/orvane/display/ClassicDialogTest.h"

#include <memory>

using orvane::FullScreenView;

namespace {

class FullScreenViewTest : public ui_test::ClassicDialogTest {};

} // namespace

TEST_F(FullScreenViewTest, AHeaderWithTitleAndCloseSquareOverTheWholeStage) {
    designSizes(600, 800);
    auto view = std::make_shared<FullScreenView>();
    view->title = "Servers <all>";
    view->addTo(*stage);
    EXPECT_EQ(view->overlay->getBounds(), (rt::Rectangle{0, 0, 600, 800}));
    EXPECT_EQ(view->header->getBounds(), (rt::Rectangle{0, 0, 600, 50}));
    // The square is 30 wide and 10 from the right edge: 600 − 30 − 10 = 560, and 360 once the
    // stage is 400 wide. The title runs from 10 to 550, which leaves 10 before the square.
    EXPECT_EQ(view->close->x(), 560);
    EXPECT_EQ(view->close->y(), 10);
    EXPECT_EQ(view->close->width(), 30);
    // Rounded corners of radius 5.
    EXPECT_FALSE(view->close->graphics().hits(0.5, 0.5));
    EXPECT_TRUE(view->close->graphics().hits(5, 5));
    EXPECT_EQ(view->labelTitle->x(), 10);
    EXPECT_EQ(view->labelTitle->fieldWidth(), 540);
    EXPECT_EQ(view->labelTitle->text(), "Servers <all>"); // plain text

    // Drawn again for a new stage size.
    stage->resize(400, 500);
    EXPECT_EQ(view->overlay->getBounds(), (rt::Rectangle{0, 0, 400, 500}));
    EXPECT_EQ(view->close->x(), 360);
}

TEST_F(FullScreenViewTest, LetsTouchesThroughAndClosesOnItsSquare) {
    designSizes(600, 800);
    for (bool byFinger : {false, true}) {
        SCOPED_TRACE(byFinger ? "tap" : "click");
        auto view = std::make_shared<FullScreenView>();
        view->addTo(*stage);
        EXPECT_FALSE(stage->touchBegin(1, 300, 400));
        EXPECT_FALSE(stage->touchEnd(1, 300, 400));
        byFinger ? tap(*view->close, 2) : click(*view->close);
        EXPECT_TRUE(view->disposed());
        EXPECT_EQ(view->parent(), nullptr);
        // Off the stage it no longer follows resizes.
        stage->resize(300, 300);
        EXPECT_EQ(view->overlay->getBounds().width, 600);
        // Restores the size for the second pass, which uses the same stage.
        stage->resize(600, 800);
    }
}
