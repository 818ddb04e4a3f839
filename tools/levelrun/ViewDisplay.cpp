/*
 * Sets up a stage that can be drawn without a visible window, and reads textures from an asset
 * folder. The constructor wires window, renderer, scene and one layer together; show() adds
 * screens to that layer, tap() queues touches on the scene, and capture() draws the stage into a
 * bitmap. The loaders use none of this state and report a file that is missing or empty as null.
 */
#include "levelrun/ViewDisplay.h"

#include "match3/controller/app/CMain.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/display/TouchPhase.h"
#include "runtime/gl/GLRenderer.h"
#include "runtime/platform/Window.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace levelrun {

namespace {

// A file that cannot be opened gives the same empty vector as an empty one, so callers need only
// test empty(). Binary mode matters because newline translation would corrupt image data.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

ViewDisplay::ViewDisplay(bool gl, double scale) {
    // Each side is rounded to whole pixels on its own: at scale 0.33, 1080 × 1920 gives 356.4 ×
    // 633.6 and so 356 × 634.
    const double width = std::round(match3::CMain::DESIGN_WIDTH * scale);
    const double height = std::round(match3::CMain::DESIGN_HEIGHT * scale);
    if (gl) {
        rt::WindowOptions options;
        options.offscreen = true;
        options.width = static_cast<int>(width);
        options.height = static_cast<int>(height);
        // The window has to exist first, since the GL renderer is built on its presenter.
        window_ = std::make_unique<rt::Window>(options);
        renderer_ = std::make_shared<rt::GLRenderer>(window_->presenter());
    } else {
        renderer_ = std::make_shared<rt::NullRenderer>();
    }
    scene_ = std::make_unique<rt::Scene>(
        renderer_, [] { return std::make_shared<rt::DisplayObjectContainer>(); }, rt::Rectangle{0, 0, width, height});
    scene_->start();
    // The stage keeps the design size; the viewport scales it onto the window.
    scene_->stage()->setStageSize(match3::CMain::DESIGN_WIDTH, match3::CMain::DESIGN_HEIGHT);
    // The backdrop goes in as the first child, so screens added later by show() are drawn in front
    // of it.
    layer_ = std::make_shared<rt::DisplayObjectContainer>();
    // The screen of the engine has no background of its own: a dark backdrop stands in for the app's.
    layer_->addChild(std::make_shared<rt::Quad>(match3::CMain::DESIGN_WIDTH, match3::CMain::DESIGN_HEIGHT, 0x1A2340));
    scene_->stage()->addChild(layer_);
}

// Teardown runs against the order of construction: the layer leaves the stage while scene and
// renderer still exist, the scene goes before the renderer it draws with, and the window goes last
// because the GL renderer uses its presenter.
ViewDisplay::~ViewDisplay() {
    if (layer_)
        layer_->removeFromParent(true);
    scene_.reset();
    renderer_.reset();
    window_.reset();
}

// A null screen is ignored. Screens add up: an earlier one stays on the layer beneath the new one.
void ViewDisplay::show(const std::shared_ptr<rt::DisplayObject>& screen) {
    if (screen)
        layer_->addChild(screen);
}

// Both phases carry touch id 0 and the same point, so they read as one finger that does not move;
// began has to be queued before ended.
void ViewDisplay::tap(double x, double y) {
    scene_->touchProcessor().enqueue(0, rt::TouchPhase::began, x, y);
    scene_->touchProcessor().enqueue(0, rt::TouchPhase::ended, x, y);
}

rt::BitmapData ViewDisplay::capture() {
    return *scene_->drawToBitmapData(*scene_->stage());
}

std::shared_ptr<rt::TextureAtlas> ViewDisplay::loadGridAtlas(const std::filesystem::path& assets) {
    const std::vector<std::uint8_t> image = readBytes(assets / "SD" / "game" / "grid.png");
    const std::vector<std::uint8_t> xml = readBytes(assets / "SD" / "game" / "grid.xml");
    // An atlas needs both the image and its region list, so one missing file is enough to give
    // null, before any decoding.
    if (image.empty() || xml.empty())
        return nullptr;
    std::shared_ptr<rt::Texture> texture = rt::Texture::fromEncodedImage(image);
    // The view borrows the local xml buffer, which lives only until this function returns. Its
    // length is passed along because the bytes have no terminating null.
    return std::make_shared<rt::TextureAtlas>(
        texture, std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()), "SD/game/grid");
}

std::shared_ptr<rt::TextureAtlas> ViewDisplay::loadMainAtlas(const std::filesystem::path& assets) {
    const std::vector<std::uint8_t> image = readBytes(assets / "SD" / "main.png");
    const std::vector<std::uint8_t> xml = readBytes(assets / "SD" / "main.xml");
    if (image.empty() || xml.empty())
        return nullptr;
    std::shared_ptr<rt::Texture> texture = rt::Texture::fromEncodedImage(image);
    return std::make_shared<rt::TextureAtlas>(
        texture, std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()), "SD/main");
}

std::shared_ptr<rt::Texture> ViewDisplay::loadGameBackground(const std::filesystem::path& assets) {
    const std::vector<std::uint8_t> image = readBytes(assets / "SD" / "game" / "background.png");
    return image.empty() ? nullptr : std::shared_ptr<rt::Texture>(rt::Texture::fromEncodedImage(image));
}

} // namespace levelrun
