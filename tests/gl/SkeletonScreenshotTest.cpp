// The test skeleton drawn by the GL renderer at two frames of its "open" animation, held against
// its golden. With ORVANE_UPDATE_GOLDENS set, the capture becomes the new golden.
#include "ScreenshotFiles.h"
#include "common/FolderAttachmentLoader.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/skeleton/SkeletonDisplay.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "screenshot/Capture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using screenshot_assets::kAssets;
using screenshot_assets::readText;

} // namespace

TEST(SkeletonScreenshots, TheChestPosedAtTwoFramesOfOpening) {
    screenshot::Capture capture(kAssets);
    const auto atlas = screenshot_assets::chestAtlas();
    testing_support::FolderAttachmentLoader loader(atlas, "chest/");
    const auto data = rt::SkeletonReader(loader).read(readText(kAssets / "SD/skeletons/chest.json"));

    auto canvas = capture.scene().stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    canvas->addChild(std::make_shared<rt::Quad>(256, 256, 0x20283A));
    // One entry for each chest: its place across the canvas and the time within the animation.
    // They stand evenly on the 256-pixel ground, the first 68 from the left edge and the second
    // 256 - 188 = 68 from the right.
    const struct { double x, time; } frames[] = {{68, 0.2}, {188, 0.5}};
    for (const auto& f : frames) {
        auto chest = canvas->addChild(std::make_shared<rt::SkeletonDisplay>(data));
        // Posing at a given time instead of playing keeps the picture the same on every run. A
        // false result ends the test before the chest is captured.
        ASSERT_TRUE(chest->poseAt("open", f.time));
        chest->setPosition(f.x, 200);
        chest->setScale(1.4);
    }
    // The canvas itself is drawn, and this must come before it is removed from the stage.
    const rt::BitmapData shot = *capture.scene().drawToBitmapData(*canvas);
    canvas->removeFromParent(true);

    screenshot_assets::expectGolden("skeleton_open", shot);
}
