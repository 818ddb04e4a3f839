// Classic bitmaps drawn at their pixel size and scaled, and objects scaled to nothing, which draw
// nothing and leave the rest of the picture alone (Cairo refuses a matrix without an inverse).
#include "runtime/classic/Bitmap.h"

#include "runtime/classic/BitmapDrawing.h"
#include "runtime/classic/Shape.h"
#include "runtime/classic/Sprite.h"
#include "runtime/display/BitmapCodec.h"

#include <gtest/gtest.h>

#include <memory>

using rt::classic::Bitmap;
using rt::classic::BitmapDrawing;

namespace {

std::shared_ptr<const rt::BitmapData> square(std::uint32_t size, std::uint32_t rgb, std::uint8_t alpha = 255) {
    return std::make_shared<rt::BitmapData>(rt::BitmapCodec::filled(size, size, rgb, alpha));
}

} // namespace

TEST(ClassicBitmap, ABitmapDrawsItsPixelsFromItsCornerAndScalesWithItsObject) {
    Bitmap bitmap(square(10, 0xFF0000));
    EXPECT_EQ(bitmap.contentBounds().width, 10);
    bitmap.setPosition(5, 5);
    auto shot = BitmapDrawing::draw(bitmap, 40, 40);
    EXPECT_EQ(shot.pixel(4, 4), 0u);
    EXPECT_EQ(shot.pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(shot.pixel(14, 14), 0xFF0000FFu);
    EXPECT_EQ(shot.pixel(15, 15), 0u);

    bitmap.setScaleX(3);
    bitmap.setScaleY(2);
    EXPECT_EQ(bitmap.width(), 30);
    shot = BitmapDrawing::draw(bitmap, 40, 40);
    EXPECT_EQ(shot.pixel(33, 23), 0xFF0000FFu);
    EXPECT_EQ(shot.pixel(33, 26), 0u);

    // Transparency is kept: half-transparent pixels come back as they were.
    Bitmap faint(square(4, 0x00FF00, 128));
    EXPECT_EQ(BitmapDrawing::draw(faint, 4, 4).pixel(1, 1), 0x00FF0080u);
    // No data, or data shorter than its size, draws nothing.
    auto broken = std::make_shared<rt::BitmapData>();
    broken->width = broken->height = 8;
    EXPECT_EQ(Bitmap(broken).contentBounds().width, 0);
    EXPECT_EQ(BitmapDrawing::draw(Bitmap(broken), 8, 8).pixel(2, 2), 0u);
}

TEST(ClassicBitmap, AnObjectScaledToNothingDrawsNothingAndTheOthersStillDraw) {
    rt::classic::Sprite root;
    auto squashed = root.addChild(std::make_shared<Bitmap>(square(10, 0x0000FF)));
    squashed->setScaleX(0);
    auto after = root.addChild(std::make_shared<rt::classic::Shape>());
    after->graphics().beginFill(0x00FF00);
    after->graphics().drawRect(20, 0, 10, 10);
    after->graphics().endFill();
    auto shot = BitmapDrawing::draw(root, 40, 20);
    EXPECT_EQ(shot.pixel(0, 5), 0u);
    EXPECT_EQ(shot.pixel(25, 5), 0x00FF00FFu);

    // As a mask it hides all of what it masks, and nothing else.
    auto masked = root.addChild(std::make_shared<Bitmap>(square(10, 0xFF0000)));
    auto mask = std::make_shared<rt::classic::Shape>();
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawRect(0, 0, 10, 10);
    mask->graphics().endFill();
    mask->setScaleX(0);
    masked->setMask(mask);
    shot = BitmapDrawing::draw(root, 40, 20);
    EXPECT_EQ(shot.pixel(5, 5), 0u);
    EXPECT_EQ(shot.pixel(25, 5), 0x00FF00FFu);
    mask->setScaleX(0.5);
    shot = BitmapDrawing::draw(root, 40, 20);
    EXPECT_EQ(shot.pixel(2, 5), 0xFF0000FFu);
    EXPECT_EQ(shot.pixel(7, 5), 0u);
}
