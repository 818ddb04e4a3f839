// Shared by the screenshot tests of the UI toolkit: the pack's files, its board atlas and bitmap font
// uploaded into a capture's scene, and a one-line label in that font.
#pragma once

#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Scene.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/loop/Loop.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace screenshot_assets {

inline const std::filesystem::path kSource = ORVANE_SOURCE_ROOT;
inline const std::filesystem::path kAssets = kSource / "tests/fixtures/screenshot";

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The board atlas; the "dejavu" bitmap font is registered with the scene. Uploads are done on return.
inline std::unique_ptr<rt::TextureAtlas> loadBoardAndFont(rt::Scene& scene) {
    const auto atlasXml = readFile(kAssets / "SD/board.xml");
    auto atlas = std::make_unique<rt::TextureAtlas>(rt::Texture::fromEncodedImage(readFile(kAssets / "SD/board.png")),
                                                    std::string(atlasXml.begin(), atlasXml.end()));
    const auto fontXml = readFile(kAssets / "SD/fonts/dejavu.xml");
    scene.registerBitmapFont(
        std::make_shared<rt::BitmapFont>(rt::Texture::fromEncodedImage(readFile(kAssets / "SD/fonts/dejavu.png")),
                                         std::string(fontXml.begin(), fontXml.end())),
        "dejavu");
    rt::Loop::current().advance(0);
    return atlas;
}

inline std::shared_ptr<orvane::Text> label(const std::string& text, double size = 18, std::uint32_t color = 0xFFFFFF) {
    auto l = std::make_shared<orvane::Text>(100, 24, text);
    auto settings = std::make_shared<orvane::TextSettings>("dejavu", size, color, false, "left");
    settings->autoSize = "horizontal";
    l->setSettings(settings);
    return l;
}

} // namespace screenshot_assets
