// The named scenes that screenshot tests compare with their golden pictures: atlas images with
// alpha, tint, rotation and a trimmed region; nested masks; nine-slice panels; meshes; blend modes;
// and the toolkit's chat list with suggestions. Each is a tree over an opaque backdrop, kSize ×
// kSize points unless the scene says otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class BitmapFont;
class DisplayObjectContainer;
} // namespace rt

namespace screenshot {

class SceneAssets;

class ScreenshotScenes {
public:
    static constexpr double kSize = 256;

    ScreenshotScenes() = delete;

    static const std::vector<std::string>& names();
    // The golden picture's name: the scene's, with "ui_" before those drawn by the toolkit.
    static std::string goldenName(std::string_view scene);
    // Throws std::logic_error for a name that is not a scene.
    static std::shared_ptr<rt::DisplayObjectContainer> build(std::string_view name, const SceneAssets& assets);
    // A line of the font's glyphs with the pen starting at (x, y), the top of the line, tinted.
    static std::shared_ptr<rt::DisplayObjectContainer> label(const rt::BitmapFont& font, std::string_view text,
                                                             double x, double y, std::uint32_t color = 0xFFFFFF);
};

} // namespace screenshot
