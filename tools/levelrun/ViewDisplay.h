// The display a --view run draws on: the null renderer, or for a shot the GL renderer on an
// offscreen window of the design size times the shot's scale. The game screen is laid out at the
// design size (1080 × 1920) and scaled onto the stage.
#pragma once

#include "runtime/display/BitmapData.h"

#include <filesystem>
#include <memory>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Renderer;
class Scene;
class Texture;
class TextureAtlas;
class Window;
} // namespace rt

namespace levelrun {

class ViewDisplay {
public:
    // Starts the display on the current loop; throws std::runtime_error when GL cannot start.
    ViewDisplay(bool gl, double scale);
    ~ViewDisplay();
    ViewDisplay(const ViewDisplay&) = delete;
    ViewDisplay& operator=(const ViewDisplay&) = delete;

    // The screen on the stage.
    void show(const std::shared_ptr<rt::DisplayObject>& screen);
    // A touch down and up at the stage point, handled at the next frame.
    void tap(double x, double y);
    // The stage as it is drawn now.
    rt::BitmapData capture();
    rt::Scene& scene() { return *scene_; }
    // The board atlas of the asset folder ("SD/game/grid"); null when it is not there.
    std::shared_ptr<rt::TextureAtlas> loadGridAtlas(const std::filesystem::path& assets);
    // The main atlas ("SD/main") and the game background of the asset folder; null when missing.
    std::shared_ptr<rt::TextureAtlas> loadMainAtlas(const std::filesystem::path& assets);
    std::shared_ptr<rt::Texture> loadGameBackground(const std::filesystem::path& assets);

private:
    std::unique_ptr<rt::Window> window_;
    std::shared_ptr<rt::Renderer> renderer_;
    std::unique_ptr<rt::Scene> scene_;
    std::shared_ptr<rt::DisplayObjectContainer> layer_;
};

} // namespace levelrun
