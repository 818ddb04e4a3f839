// The toolkit's skeletal display of the test chest, read through the prefixed loader and posed
// with setToFrame (never enabled), drawn by the GL renderer and held against its golden: shut at
// the first frame of "open", open with its gem at the first frame of "idle". With
// ORVANE_UPDATE_GOLDENS set, the capture becomes the new golden.
#include "orvane/scene/skeletal/PrefixedAttachmentLoader.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "orvane/sound/NullFxPlayer.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "screenshot/Capture.h"
#include "screenshot/GoldenCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSource = ORVANE_SOURCE_ROOT;
const std::filesystem::path kAssets = kSource / "tests/fixtures/screenshot";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(SkeletalAnimationScreenshots, TheChestPosedAtFirstFrames) {
    screenshot::Capture capture(kAssets);
    const std::string png = readFile(kAssets / "SD/skeletons/chest.png");
    auto page = rt::Texture::fromEncodedImage(std::vector<std::uint8_t>(png.begin(), png.end()));
    auto atlas = std::make_shared<rt::TextureAtlas>(page, readFile(kAssets / "SD/skeletons/chest.xml"));
    orvane::PrefixedAttachmentLoader loader(atlas, "chest/");
    auto asset = std::make_shared<orvane::SkeletalAsset>(
        "skeletons/chest.json", rt::SkeletonReader(loader).read(readFile(kAssets / "SD/skeletons/chest.json")));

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

    const auto golden = kSource / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update("ui_skeleton_frame", shot, golden);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check("ui_skeleton_frame", shot, golden,
                                                        std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the golden once a change is meant)";
}
