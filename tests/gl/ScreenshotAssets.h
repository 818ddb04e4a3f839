// Shared by the screenshot tests of the UI toolkit: the pack's board atlas and bitmap font
// uploaded into a capture's scene, one-line labels in that font, and widget textures drawn in code
// as a theme draws them (rounded boxes for nine-slice backgrounds, check boxes, a ring).
#pragma once

#include "ScreenshotFiles.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/textures/TextureGraphics.h"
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

// As wide as its text, which starts at its left edge.
inline std::shared_ptr<orvane::Text> label(const std::string& text, double size = 18, std::uint32_t color = 0xFFFFFF) {
    auto l = std::make_shared<orvane::Text>(100, 24, text);
    auto settings = std::make_shared<orvane::TextSettings>("dejavu", size, color, false, "left");
    settings->autoSize = "horizontal";
    l->setSettings(settings);
    return l;
}

// A fixed box (the widget gives its width) with the text centred in it, as the theme's default
// record makes labels; a line high, so that the font is not shrunk.
inline std::shared_ptr<orvane::Text> centred(const std::string& text, double size = 18,
                                             std::uint32_t color = 0xFFFFFF) {
    auto l = std::make_shared<orvane::Text>(100, 24, text);
    auto settings = std::make_shared<orvane::TextSettings>("dejavu", size, color);
    settings->height = static_cast<std::int32_t>(size * 1.25 + 1);
    l->setSettings(settings);
    return l;
}

// A rounded box of fill inside a border, for a nine-slice grid of 14 on each side. Uploaded once
// the loop has run.
inline std::shared_ptr<rt::Texture> box(std::uint32_t fill, std::uint32_t border, double size = 48, double line = 3) {
    return orvane::TextureGraphics::create()
        .fill(border)
        .rect(size, size, 0, 0, 24)
        .end()
        .layer()
        .fill(fill)
        .rect(size - 2 * line, size - 2 * line, line, line, 24 - 2 * line)
        .end()
        .size(unsigned(size), unsigned(size))
        .toTexture();
}
inline const rt::Rectangle kBoxGrid{14, 14, 20, 20};

// A check box, empty or ticked.
inline std::shared_ptr<rt::Texture> checkBox(bool ticked, double size = 28) {
    auto g = orvane::TextureGraphics::create();
    g.fill(0xE8ECF4).rect(size, size, 0, 0, 10).end();
    g.layer().fill(ticked ? 0x2FA84A : 0x1C2233).rect(size - 6, size - 6, 3, 3, 6).end();
    if (ticked)
        g.layer()
            .lineStyle(4, 0xFFFFFF)
            .move(size * 0.26, size * 0.52)
            .line(size * 0.43, size * 0.7)
            .line(size * 0.75, size * 0.32);
    return g.size(unsigned(size), unsigned(size)).toTexture();
}

// The theme's progress ring: an 80 × 80 canvas, a white disc of radius 36 with a hole of 26.
inline std::shared_ptr<rt::Texture> ring() {
    return orvane::TextureGraphics::create()
        .fill(0xFFFFFF)
        .circle(36, 40, 40)
        .layer()
        .erase()
        .fill()
        .circle(26, 40, 40)
        .size(80, 80)
        .toTexture();
}

} // namespace screenshot_assets
