// Buttons drawn by the GL renderer, held against their golden: one button per state (up, down,
// disabled, selected) on an image background with up, down and selected textures (disabled is the
// down texture tinted, its icon, label and tag dimmed), each with an icon, a label, a price tag of
// a coin and a price, and an old price struck through. With ORVANE_UPDATE_GOLDENS set, the capture
// becomes the new golden.
#include "gl/ScreenshotAssets.h"
#include "gl/ScreenshotFiles.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/loop/Loop.h"
#include "screenshot/Capture.h"
#include "screenshot/GoldenCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using screenshot_assets::box;
using screenshot_assets::kAssets;
using screenshot_assets::kBoxGrid;
using screenshot_assets::kSource;
using screenshot_assets::label;
using screenshot_assets::loadBoardAndFont;

TEST(ButtonScreenshots, FourStatesWithIconLabelTagAndStruckPrice) {
    screenshot::Capture capture(kAssets);
    rt::Scene& scene = capture.scene();
    const auto board = loadBoardAndFont(scene);
    rt::TextureAtlas& atlas = *board;
    const auto up = box(0x3E9B4F, 0x2B6E37), down = box(0x2A6E36, 0x1D4F26), selected = box(0xB8651A, 0xFFD27A);
    rt::Loop::current().advance(0); // uploads

    auto canvas = scene.stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    canvas->addChild(std::make_shared<rt::Quad>(256, 256, 0x20283A));

    const struct {
        const char* text;
        std::function<void(orvane::Button&)> toState;
    } rows[] = {
        {"UP", [](orvane::Button&) {}},
        {"DOWN", [](orvane::Button& b) { b.setState(orvane::Button::STATE_DOWN); }},
        {"OFF", [](orvane::Button& b) { b.setEnabled(false); }},
        {"ON", [](orvane::Button& b) { b.setSelected(true); }},
    };
    double y = 8;
    for (const auto& row : rows) {
        auto button = canvas->addChild(std::make_shared<orvane::Button>());
        auto background = std::make_shared<orvane::ButtonBackgroundImage>(up, down, nullptr, selected);
        background->setScale9Grid(kBoxGrid);
        button->addBackground(background);
        button->addLabel(label(row.text, 19, 0xFFFFFF));
        auto icon = std::make_shared<orvane::Image>(atlas.getTexture("gem_blue"));
        icon->scaleInBounds(32);
        button->addIcon(icon);

        auto tag = std::make_shared<orvane::IconLabel>();
        tag->addLabel(label("120", 18, 0xFFFFFF));
        auto coin = std::make_shared<orvane::Image>(atlas.getTexture("gem_yellow"));
        coin->scaleInBounds(20);
        tag->addIcon(coin);
        tag->gap = 4;
        button->addTag(tag);
        button->paddingL = button->paddingR = 12;

        // Inside the tag, so that it dims with the price.
        auto oldPrice = label("150", 16, 0xD8E4DA);
        oldPrice->strike(std::make_shared<rt::Quad>(4, 2, 0xFF5050));
        tag->addChild(oldPrice);
        oldPrice->setPosition(-orvane::Container::getWidth(*oldPrice) - 6,
                              orvane::Spacing::integerHalf(tag->h() - oldPrice->height()));

        button->resize(240, 52);
        button->setPosition(8, y);
        row.toState(*button);
        y += 62;
    }

    const rt::BitmapData shot = *scene.drawToBitmapData(*canvas);
    canvas->removeFromParent(true);
    scene.unregisterBitmapFont("dejavu");
    screenshot_assets::expectGolden("ui_buttons", shot);
}

} // namespace
