// Draws the screenshot scenes offscreen: a hidden window on SDL's offscreen driver with its GL
// context, the GL renderer and a scene on a manual-clock loop (current while the capture lives),
// and the scene assets read from a folder.
#pragma once

#include "runtime/display/BitmapData.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace rt {
class GLRenderer;
class Loop;
class ManualClock;
class Scene;
class Window;
} // namespace rt

namespace screenshot {

class SceneAssets;

class Capture {
public:
    // Throws std::runtime_error without a GL context or without the assets.
    explicit Capture(const std::filesystem::path& assets);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // The named scene drawn into a bitmap, one pixel per point.
    rt::BitmapData take(std::string_view scene);

    rt::GLRenderer& renderer() { return *renderer_; }
    rt::Scene& scene() { return *scene_; }

private:
    std::shared_ptr<rt::ManualClock> clock_;
    std::unique_ptr<rt::Loop> loop_;
    rt::Loop* previous_ = nullptr;
    std::unique_ptr<rt::Window> window_;
    std::shared_ptr<rt::GLRenderer> renderer_;
    std::unique_ptr<rt::Scene> scene_;
    std::unique_ptr<SceneAssets> assets_;
};

} // namespace screenshot
