// The textures the screenshot scenes draw: the board atlas, the block font and the toolkit's label
// font, read from an asset folder (its SD/ definition) and uploaded through a renderer.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace rt {
class BitmapFont;
class Renderer;
class Texture;
class TextureAtlas;
} // namespace rt

namespace screenshot {

class SceneAssets {
public:
    // Throws std::runtime_error naming a file that cannot be read, rt::FormatError for a broken one.
    SceneAssets(const std::filesystem::path& folder, std::shared_ptr<rt::Renderer> renderer);
    ~SceneAssets();
    SceneAssets(const SceneAssets&) = delete;
    SceneAssets& operator=(const SceneAssets&) = delete;

    const rt::TextureAtlas& atlas() const { return *atlas_; }
    // A region of the atlas; throws std::logic_error for a name it lacks.
    std::shared_ptr<rt::Texture> region(std::string_view name) const;
    const rt::BitmapFont& font() const { return *font_; }
    // The "dejavu" font that the toolkit's labels name.
    const std::shared_ptr<rt::BitmapFont>& labelFont() const { return labelFont_; }

private:
    std::unique_ptr<rt::TextureAtlas> atlas_;
    std::shared_ptr<rt::BitmapFont> font_;
    std::shared_ptr<rt::BitmapFont> labelFont_;
};

} // namespace screenshot
