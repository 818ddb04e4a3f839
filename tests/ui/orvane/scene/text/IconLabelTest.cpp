/*
 * Checks how a row places an icon and a label side by side, with numbers worked out from a 40-wide
 * icon, a gap of 10 and a block font that takes 25 per character. Changes to the text or the
 * alignment only mark the row as needing placement; reposition() or a bounds query then does the
 * work, so positions are read after one of the two. The last test leaves the display list and
 * checks that a cloned settings record is independent of its source.
 */
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/IconLabelSettings.h"
#include "runtime/display/Quad.h"
#include "ui/orvane/scene/text/TextTestSupport.h"

#include <memory>
#include <string>

using orvane::IconLabel;
using orvane::Text;

namespace {

class IconLabelTest : public ui_test::BlockFontTest {
protected:
    // A 40 × 40 icon and the four letters "GEMS", 100 wide in the block font, in a label that
    // grows to its text or keeps a 100-wide box.
    std::shared_ptr<IconLabel> row(bool labelGrows, bool withIcon = true, std::int32_t gap = 10) {
        // The label and icon members point to the parts of the latest row, so a test that builds
        // several rows has to check one before it makes the next. Without an icon the icon member
        // is left as it was.
        auto r = root().addChild(std::make_shared<IconLabel>());
        label = std::make_shared<Text>(100, 36, "GEMS");
        label->setFormat(rt::TextFormat("Block", 32, 0xFFFFFF));
        if (labelGrows)
            label->setAutoSizeH(true);
        r->addLabel(label);
        if (withIcon) {
            icon = std::make_shared<rt::Quad>(40, 40);
            r->addIcon(icon);
        }
        r->gap = gap;
        return r;
    }
    std::shared_ptr<Text> label;
    std::shared_ptr<rt::Quad> icon;
};

} // namespace

TEST_F(IconLabelTest, PlacementOfIconAndLabel) {
    // The content is 40 + 10 + 100 = 150 wide. In a row of 300 a growing label leaves 150 free,
    // which goes before the content for "right" (icon at 150, label at 200) and is halved for
    // "center" (75 and 125). A label with a fixed box takes up the free space itself, 300 - 40 -
    // 10 = 250, so the alignment no longer moves the icon. With the icon after it, the icon stands
    // at 250 + 10 = 260.
    const struct {
        const char* name;
        bool labelGrows;
        double fixedWidth; // negative: natural
        const char* align;
        const char* iconAlign;
        double iconX, labelX, labelWidth;
    } cases[] = {
        {"natural left", true, -1, "left", "left", 0, 50, 100},
        {"natural right", true, -1, "right", "left", 0, 50, 100},
        {"natural center", false, -1, "center", "left", 0, 50, 100},
        {"natural, icon after", true, -1, "left", "right", 110, 0, 100},
        {"fixed right, label grows", true, 300, "right", "left", 150, 200, 100},
        {"fixed center, label grows", true, 300, "center", "left", 75, 125, 100},
        {"fixed left, label grows", true, 300, "left", "left", 0, 50, 100},
        {"fixed right, label box", false, 300, "right", "left", 0, 50, 250},
        {"fixed center, label box", false, 300, "center", "left", 0, 50, 250},
        {"fixed center, label box, icon after", false, 300, "center", "right", 260, 0, 250},
    };
    for (const auto& c : cases) {
        auto r = row(c.labelGrows);
        if (c.fixedWidth >= 0)
            r->setW(c.fixedWidth);
        r->setHorizontalAlign(c.align);
        r->setIconAlign(c.iconAlign);
        r->reposition();
        EXPECT_EQ(icon->x(), c.iconX) << c.name;
        EXPECT_EQ(label->x(), c.labelX) << c.name;
        EXPECT_EQ(orvane::Container::getWidth(*label), c.labelWidth) << c.name;
        // Without a set width the row reports the width of its content.
        EXPECT_EQ(r->w(), c.fixedWidth >= 0 ? c.fixedWidth : 150) << c.name;
        // The alignment acts inside the label's box too.
        EXPECT_EQ(label->format().horizontalAlign(), c.align) << c.name;
        r->removeFromParent(true);
    }
}

// Without an icon the gap must not count either: centred, the label stands at (300 - 100) / 2 =
// 100, where a counted gap would give 95.
TEST_F(IconLabelTest, LabelAloneFollowsTheSameRules) {
    const struct {
        const char* align;
        double labelX;
    } cases[] = {{"left", 0}, {"center", 100}, {"right", 200}};
    for (const auto& c : cases) {
        auto r = row(true, false);
        r->setW(300);
        r->setHorizontalAlign(c.align);
        r->reposition();
        EXPECT_EQ(label->x(), c.labelX) << c.align;
        r->removeFromParent(true);
    }
}

TEST_F(IconLabelTest, OnlyLeftAndRightIconAlignments) {
    auto r = row(true);
    r->setIconAlign("right");
    // An unsupported value is ignored and leaves the previous alignment in force, with no return
    // to a default.
    r->setIconAlign("top");
    EXPECT_EQ(r->iconAlign(), "right");
}

TEST_F(IconLabelTest, CentresIconAndLabelVertically) {
    auto r = root().addChild(std::make_shared<IconLabel>());
    auto i = std::make_shared<rt::Quad>(30, 30);
    auto l = std::make_shared<Text>(100, 50, "GEMS");
    r->addLabel(l);
    r->addIcon(i);
    r->reposition();
    // The row is as high as its tallest part, the label, and the icon is centred in it: (50 - 30)
    // / 2 = 10.
    EXPECT_EQ(r->h(), 50);
    EXPECT_EQ(i->y(), 10);
    EXPECT_EQ(l->y(), 0);

    r->setH(70);
    r->reposition();
    // A set height moves both parts: (70 - 30) / 2 = 20 for the icon and (70 - 50) / 2 = 10 for
    // the label.
    EXPECT_EQ(i->y(), 20);
    EXPECT_EQ(l->y(), 10);
}

TEST_F(IconLabelTest, PlacementRunsBeforeMeasuringAndTextRequestsIt) {
    auto r = row(true);
    r->setIconAlign("right");
    EXPECT_TRUE(r->requiresReposition());
    EXPECT_EQ(r->width(), 150); // a bounds query places first
    EXPECT_FALSE(r->requiresReposition());
    EXPECT_EQ(icon->x(), 110);

    r->setText("GEMS 12"); // 175 wide now
    EXPECT_TRUE(r->requiresReposition());
    // Seven characters take 175, so the row is 175 + 10 + 40 = 225 wide and the icon moves to 185.
    EXPECT_EQ(r->w(), 225);
    EXPECT_EQ(r->width(), 225);
    EXPECT_EQ(icon->x(), 185);
    EXPECT_EQ(r->textRight(), 175);
    EXPECT_EQ(r->text(), "GEMS 12");
}

TEST_F(IconLabelTest, WithoutLabel) {
    IconLabel r;
    // The result tests false and is not an empty string, so a caller can tell a row without a
    // label from one whose label is empty.
    EXPECT_FALSE(r.text());
    r.setText("ignored");
    EXPECT_EQ(r.textRight(), 0);
    EXPECT_EQ(r.w(), 0);
    EXPECT_FALSE(r.iconImage());
}

TEST_F(IconLabelTest, CountingWritesThroughTheRow) {
    auto r = row(true);
    r->setIconAlign("right");
    r->tweenInt(0, 1000, 0.5);
    // 40 frames outlast the half second of counting, so the target is on show.
    frames(40);
    EXPECT_EQ(r->text(), "1000");
    r->reposition();
    EXPECT_EQ(icon->x(), 110); // "1000" is as wide as "GEMS"
}

TEST(IconLabelSettings, CloneCopiesTheTextSettingsAndFields) {
    auto record = std::make_shared<orvane::IconLabelSettings>(std::make_shared<orvane::TextSettings>("Block", 32));
    record->iconAlign = "right";
    record->gap = 4;
    record->width = 120;
    record->setHorizontalAlign("left");
    // The record keeps no alignment of its own here: it passes the value on to its text settings.
    // That is why the clone needs its own copy of them, or the change made to the copy below would
    // reach the source.
    EXPECT_EQ(record->textSettings->horizontalAlign(), "left");

    auto copy = record->clone();
    EXPECT_NE(copy->textSettings, record->textSettings);
    EXPECT_EQ(copy->horizontalAlign(), "left");
    EXPECT_EQ(copy->iconAlign, "right");
    EXPECT_EQ(copy->gap, 4u);
    EXPECT_EQ(copy->width, 120);
    EXPECT_EQ(copy->height, -1);
    copy->setHorizontalAlign("right");
    EXPECT_EQ(record->horizontalAlign(), "left");
}
