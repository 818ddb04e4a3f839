// Shared by the screenshot tests of the UI toolkit: the pack's board atlas and bitmap font
// uploaded into a capture's scene, and a one-line label in that font.
#pragma once

#include "ScreenshotFiles.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Scene.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/loop/Loop.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace screenshot_assets {

// The board atlas; the "dejavu" bitmap font is registered with the scene. Uploads are done on return.
inline std::unique_ptr<rt::TextureAtlas> loadBoardAndFont(rt::Scene& scene) {
    auto atlas = std::make_unique<rt::TextureAtlas>(rt::Texture::fromEncodedImage(readFile(kAssets / "SD/board.png")),
                                                    readText(kAssets / "SD/board.xml"));
    scene.registerBitmapFont(
        std::make_shared<rt::BitmapFont>(rt::Texture::fromEncodedImage(readFile(kAssets / "SD/fonts/dejavu.png")),
                                         readText(kAssets / "SD/fonts/dejavu.xml")),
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
