// The toolkit's skeletal display of the test chest, read through the prefixed loader and posed
// with setToFrame (never enabled), drawn by the GL renderer and held against its golden: shut at
// the first frame of "open", open with its gem at the first frame of "idle". With
// ORVANE_UPDATE_GOLDENS set, the capture becomes the new golden.
#include "ScreenshotFiles.h"
#include "orvane/scene/skeletal/PrefixedAttachmentLoader.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "orvane/sound/NullFxPlayer.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "screenshot/Capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using screenshot_assets::kAssets;
using screenshot_assets::readText;

} // namespace

TEST(SkeletalAnimationScreenshots, TheChestPosedAtFirstFrames) {
    screenshot::Capture capture(kAssets);
    const auto atlas = screenshot_assets::chestAtlas();
    orvane::PrefixedAttachmentLoader loader(atlas, "chest/");
    auto asset = std::make_shared<orvane::SkeletalAsset>(
        "skeletons/chest.json", rt::SkeletonReader(loader).read(readText(kAssets / "SD/skeletons/chest.json")));

    auto canvas = capture.scene().stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    canvas->addChild(std::make_shared<rt::Quad>(256, 256, 0x20283A));
    const struct {
        double x;
        const char* frame;
    } poses[] = {{68, "open"}, {188, "idle"}};
    std::vector<std::shared_ptr<orvane::SkeletalAnimation>> chests;
    for (const auto& p : poses) {
        auto chest = canvas->addChild(
            std::make_shared<orvane::SkeletalAnimation>(asset, std::make_shared<orvane::NullFxPlayer>()));
        chest->setToFrame(p.frame);
        ASSERT_FALSE(chest->enabled());
        chest->setPosition(p.x, 200);
        chest->setScale(1.4);
        chests.push_back(chest);
    }
    const rt::BitmapData shot = *capture.scene().drawToBitmapData(*canvas);
    for (const auto& chest : chests)
        chest->dispose();
    canvas->removeFromParent(true);

    screenshot_assets::expectGolden("ui_skeleton_frame", shot);
}
