/*
 * Reads the board atlas and two bitmap fonts from the SD subfolder, each as a PNG page plus an XML
 * description, and uploads the pages through the given renderer. Everything is loaded in the
 * constructor, so the accessors can dereference their pointers without a check.
 */
#include "screenshot/SceneAssets.h"

#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/TextureAtlas.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace screenshot {

namespace {
// Binary mode keeps the PNG bytes unchanged. An empty file yields an empty vector; only a failed
// open throws.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("SceneAssets: cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const std::filesystem::path& path) {
    const auto bytes = readFile(path);
    return {bytes.begin(), bytes.end()};
}
} // namespace

SceneAssets::SceneAssets(const std::filesystem::path& folder, std::shared_ptr<rt::Renderer> renderer) {
    const std::filesystem::path sd = folder / "SD";
    auto board = rt::Texture::fromEncodedImage(readFile(sd / "board.png"), {}, nullptr, renderer);
    atlas_ = std::make_unique<rt::TextureAtlas>(board, readText(sd / "board.xml"), "board.xml");
    auto page = rt::Texture::fromEncodedImage(readFile(sd / "fonts" / "block.png"), {}, nullptr, renderer);
    font_ = std::make_shared<rt::BitmapFont>(page, readText(sd / "fonts" / "block.xml"), "fonts/block.xml");
    auto labelPage = rt::Texture::fromEncodedImage(readFile(sd / "fonts" / "dejavu.png"), {}, nullptr, renderer);
    labelFont_ = std::make_shared<rt::BitmapFont>(labelPage, readText(sd / "fonts" / "dejavu.xml"), "fonts/dejavu.xml");
}

// Defined here because the header only forward-declares TextureAtlas, and the unique_ptr needs the
// complete type to delete it.
SceneAssets::~SceneAssets() = default;

std::shared_ptr<rt::Texture> SceneAssets::region(std::string_view name) const {
    auto texture = atlas_->getTexture(name);
    // A misspelt name fails here with the name in the message, so callers need no null check.
    if (!texture)
        throw std::logic_error("SceneAssets.region: the atlas has no region \"" + std::string(name) + "\"");
    return texture;
}

} // namespace screenshot
