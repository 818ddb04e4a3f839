// The edition's banner backdrop: two halves of the nine-slice texture that meet in the middle, the
// right one mirrored, both as high as the banner.
#include "pwk/view/game/games/messages/VGameMessageBackground.h"
#include "boardview/support/BoardTest.h"
#include "orvane/scene/display/Image.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"

#include <gtest/gtest.h>

namespace {

class VGameMessageBackgroundTest : public board_test::BoardTest {};

TEST_F(VGameMessageBackgroundTest, TheHalvesMeetInTheMiddleTheRightOneMirrored) {
    auto texture = rt::Texture::fromBitmapData(rt::BitmapCodec::filled(560, 220, 0xFFEEDD, 255), {}, nullptr, renderer);
    pwk::VGameMessageBackground background(texture);
    // Checked with ASSERT because the next line dereferences it. The grid starts at the left edge
    // and leaves 560 - 540 = 20 px on the right and 220 - 135 - 71 = 14 px at the bottom that keep
    // their size.
    ASSERT_TRUE(background.left->gridTexture());
    EXPECT_EQ(background.left->gridTexture()->scale9Grid, (rt::Rectangle{0, 135, 540, 71}));
    EXPECT_EQ(background.right->gridTexture()->scale9Grid, (rt::Rectangle{0, 135, 540, 71}));
    // An odd width shows the rounding: 1081 gives halves of 540, and 600 gives 300. Resizing the
    // same object twice also shows that the second size does not build on the first.
    for (double w : {1081.0, 600.0}) {
        background.resize(w, 400);
        const double half = std::floor(w / 2);
        EXPECT_NEAR(background.left->width(), half, 1e-9) << w;
        EXPECT_NEAR(background.right->width(), half, 1e-9) << w;
        EXPECT_EQ(background.left->x(), 0) << w;
        // Being mirrored, the right half is anchored at the far edge and drawn leftwards: at a
        // width of 600 it runs from 600 back to 300.
        EXPECT_EQ(background.right->x(), w) << w;
        EXPECT_LT(background.right->scaleX(), 0) << w;
        EXPECT_NEAR(background.left->height(), 400, 1e-9);
        EXPECT_NEAR(background.right->height(), 400, 1e-9);
    }
}

} // namespace
