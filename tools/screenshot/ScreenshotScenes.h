// The named scenes that screenshot tests compare with their golden pictures: atlas images with
// alpha, tint, rotation and a trimmed region; nested masks; nine-slice panels; meshes; blend modes.
// Each is a tree of kSize × kSize points over an opaque backdrop.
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
    // Throws std::logic_error for a name that is not a scene.
    static std::shared_ptr<rt::DisplayObjectContainer> build(std::string_view name, const SceneAssets& assets);
    // A line of the font's glyphs with the pen starting at (x, y), the top of the line, tinted.
    static std::shared_ptr<rt::DisplayObjectContainer> label(const rt::BitmapFont& font, std::string_view text,
                                                             double x, double y, std::uint32_t color = 0xFFFFFF);
};

} // namespace screenshot
