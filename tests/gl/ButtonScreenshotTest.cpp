// Buttons drawn by the GL renderer, held against their golden: one button per state (up, down,
// disabled, selected) on an image background with up and down textures, each with an icon, a
// label, a price tag of a coin and a price, and an old price struck through. With
// ORVANE_UPDATE_GOLDENS set, the capture becomes the new golden.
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
#include "gl/ScreenshotAssets.h"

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

using screenshot_assets::kAssets;
using screenshot_assets::kSource;
using screenshot_assets::label;
using screenshot_assets::loadBoardAndFont;

TEST(ButtonScreenshots, FourStatesWithIconLabelTagAndStruckPrice) {
    screenshot::Capture capture(kAssets);
    rt::Scene& scene = capture.scene();
    const auto board = loadBoardAndFont(scene);
    rt::TextureAtlas& atlas = *board;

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
        auto background =
            std::make_shared<orvane::ButtonBackgroundImage>(atlas.getTexture("panel"), atlas.getTexture("cell_dark"));
        background->setScale9Grid(rt::Rectangle{14, 14, 20, 20});
        button->addBackground(background);
        button->addLabel(label(row.text, 20, 0xFFFFFF));
        auto icon = std::make_shared<orvane::Image>(atlas.getTexture("gem_blue"));
        icon->scaleInBounds(32);
        button->addIcon(icon);

        auto tag = std::make_shared<orvane::IconLabel>();
        tag->addLabel(label("120", 18, 0xFFE070));
        auto coin = std::make_shared<orvane::Image>(atlas.getTexture("gem_yellow"));
        coin->scaleInBounds(20);
        tag->addIcon(coin);
        tag->gap = 4;
        button->addTag(tag);
        button->paddingL = button->paddingR = 10;

        auto oldPrice = label("150", 16, 0xC0C8D8);
        oldPrice->strike(std::make_shared<rt::Quad>(4, 2, 0xFF4040));
        button->addChild(oldPrice);

        button->resize(240, 52);
        oldPrice->setPosition(tag->x() - orvane::Container::getWidth(*oldPrice) - 10,
                              orvane::Spacing::integerHalf(52 - oldPrice->height()));
        button->setPosition(8, y);
        row.toState(*button);
        y += 62;
    }

    const rt::BitmapData shot = *scene.drawToBitmapData(*canvas);
    canvas->removeFromParent(true);
    scene.unregisterBitmapFont("dejavu");
    const auto golden = kSource / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update("ui_buttons", shot, golden);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check("ui_buttons", shot, golden,
                                                        std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the golden once a change is meant)";
}

} // namespace
