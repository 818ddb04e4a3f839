// The test skeleton drawn by the GL renderer at two frames of its "open" animation, held against
// its golden. With ORVANE_UPDATE_GOLDENS set, the capture becomes the new golden.
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/AtlasAttachmentLoader.h"
#include "runtime/skeleton/SkeletonDisplay.h"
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

// The skeleton's pictures live in the atlas under its folder's name.
class FolderLoader : public rt::AtlasAttachmentLoader {
public:
    using AtlasAttachmentLoader::AtlasAttachmentLoader;
    std::shared_ptr<rt::RegionAttachment> newRegionAttachment(const rt::Skin& skin, const std::string& name,
                                                              const std::string& path) override {
        return AtlasAttachmentLoader::newRegionAttachment(skin, name, "chest/" + path);
    }
    std::shared_ptr<rt::MeshAttachment> newMeshAttachment(const rt::Skin& skin, const std::string& name,
                                                          const std::string& path) override {
        return AtlasAttachmentLoader::newMeshAttachment(skin, name, "chest/" + path);
    }
};

} // namespace

TEST(SkeletonScreenshots, TheChestPosedAtTwoFramesOfOpening) {
    screenshot::Capture capture(kAssets);
    const std::string png = readFile(kAssets / "SD/skeletons/chest.png");
    auto page = rt::Texture::fromEncodedImage(std::vector<std::uint8_t>(png.begin(), png.end()));
    auto atlas = std::make_shared<rt::TextureAtlas>(page, readFile(kAssets / "SD/skeletons/chest.xml"));
    FolderLoader loader(atlas);
    const auto data = rt::SkeletonReader(loader).read(readFile(kAssets / "SD/skeletons/chest.json"));

    auto canvas = capture.scene().stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    canvas->addChild(std::make_shared<rt::Quad>(256, 256, 0x20283A));
    const struct { double x, time; } frames[] = {{68, 0.2}, {188, 0.5}};
    for (const auto& f : frames) {
        auto chest = canvas->addChild(std::make_shared<rt::SkeletonDisplay>(data));
        ASSERT_TRUE(chest->poseAt("open", f.time));
        chest->setPosition(f.x, 200);
        chest->setScale(1.4);
    }
    const rt::BitmapData shot = *capture.scene().drawToBitmapData(*canvas);
    canvas->removeFromParent(true);

    const auto golden = kSource / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update("skeleton_open", shot, golden);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check("skeleton_open", shot, golden,
                                                        std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the golden once a change is meant)";
}
