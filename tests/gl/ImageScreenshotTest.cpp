// The toolkit's pictures drawn by the GL renderer, held against their golden: radial fills of
// plain and textured sectors, a nine-slice panel stretched two ways, and pictures fitted inside
// and around boxes. With ORVANE_UPDATE_GOLDENS set, the capture becomes the new golden.
#include "orvane/scene/display/Image.h"
#include "orvane/scene/display/RadialImage.h"
#include "orvane/scene/display/RadialQuad.h"
#include "orvane/scene/textures/ScaleGridTexture.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/loop/Loop.h"
#include "screenshot/Capture.h"
#include "screenshot/GoldenCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSource = ORVANE_SOURCE_ROOT;
const std::filesystem::path kAssets = kSource / "tests/fixtures/screenshot";
constexpr double kPi = std::numbers::pi;

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class T>
std::shared_ptr<T> place(rt::DisplayObjectContainer& canvas, std::shared_ptr<T> child, double x, double y) {
    canvas.addChild(child);
    child->setPosition(x, y);
    return child;
}

TEST(ImageScreenshots, RadialFillsNineSliceAndFittedImages) {
    screenshot::Capture capture(kAssets);
    rt::Scene& scene = capture.scene();
    const auto xml = readFile(kAssets / "SD/board.xml");
    rt::TextureAtlas atlas(rt::Texture::fromEncodedImage(readFile(kAssets / "SD/board.png")),
                           std::string(xml.begin(), xml.end()));
    rt::Loop::current().advance(0); // uploads complete

    auto canvas = scene.stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    canvas->addChild(std::make_shared<rt::Quad>(256, 256, 0x20283A));

    // Plain sectors from 6 o'clock, and one from 12 o'clock on a wide box.
    const double ratios[] = {0.125, 0.3, 0.5, 0.875};
    for (int i = 0; i < 4; ++i)
        place(*canvas, std::make_shared<orvane::RadialQuad>(52, 52, 0x40C0FF), 8 + i * 62.0, 8)->setRatio(ratios[i]);
    auto wide = place(*canvas, std::make_shared<orvane::RadialQuad>(100, 40, 0xFFB030, -kPi / 2), 8, 68);
    wide->setRatio(0.625);
    // A gem region of the atlas swept from 3 o'clock: the coordinates must follow the region.
    place(*canvas, std::make_shared<orvane::RadialImage>(atlas.getTexture("gem_red")), 120, 64)->setRatio(0.7);
    place(*canvas, std::make_shared<orvane::RadialImage>(atlas.getTexture("gem_green"), -kPi / 2), 176, 64)
        ->setRatio(0.4);

    // The panel's corners keep their size while it stretches.
    auto grid = std::make_shared<orvane::ScaleGridTexture>(atlas.getTexture("panel"), rt::Rectangle{14, 14, 20, 20});
    auto panel = place(*canvas, std::make_shared<orvane::Image>(atlas.getTexture("gem_blue")), 8, 120);
    panel->setGridTexture(grid);
    panel->setWidth(140);
    panel->setHeight(56);
    auto tall = place(*canvas, std::make_shared<orvane::Image>(grid->texture), 156, 120);
    tall->setGridTexture(grid);
    tall->setWidth(40);
    tall->setHeight(128);

    // Fitted: inside a 30 box, around a 30 box (cut by nothing, so it spills), and inside a
    // flat box, each over an outline of its box.
    const struct {
        const char* region;
        double x, y;
        std::uint32_t w, h;
        bool cover;
    } fits[] = {
        {"gem_yellow", 8, 190, 30, 0, false}, {"spark", 56, 190, 30, 0, true}, {"gem_purple", 112, 200, 34, 16, false}};
    for (const auto& f : fits) {
        place(*canvas, std::make_shared<rt::Quad>(f.w, f.h ? f.h : f.w, 0x55607A), f.x, f.y);
        auto image = place(*canvas, std::make_shared<orvane::Image>(atlas.getTexture(f.region)), f.x, f.y);
        if (f.cover)
            image->scaleOutBounds(f.w, f.h);
        else
            image->scaleInBounds(f.w, f.h);
    }
    // A centred pivot turns the picture about its middle.
    auto turned = place(*canvas, std::make_shared<orvane::Image>(atlas.getTexture("gem_orange")), 228, 228);
    turned->centerPivot();
    turned->setRotation(kPi / 8);

    const rt::BitmapData shot = *scene.drawToBitmapData(*canvas);
    canvas->removeFromParent(true);
    const auto golden = kSource / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update("ui_images", shot, golden);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check("ui_images", shot, golden,
                                                        std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the golden once a change is meant)";
}

} // namespace
