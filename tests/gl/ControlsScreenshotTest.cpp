// Choice and progress controls drawn by the GL renderer, held against their golden: a ticked and
// an unticked toggle, a switched-on switch, a select showing its value, three tabs with the middle
// one selected, a bar at 60 %, a circle at 75 % and a callout pointing at a button. With
// ORVANE_UPDATE_GOLDENS set, the capture becomes the new golden.
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/controls/ProgressBar.h"
#include "orvane/scene/controls/ProgressCircle.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectOption.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/controls/TabSet.h"
#include "orvane/scene/controls/ToggleSwitch.h"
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
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using screenshot_assets::kAssets;
using screenshot_assets::kSource;
using screenshot_assets::label;
using screenshot_assets::loadBoardAndFont;

std::shared_ptr<orvane::ButtonBackgroundImage> panel(rt::TextureAtlas& atlas) {
    auto b = std::make_shared<orvane::ButtonBackgroundImage>(atlas.getTexture("panel"), atlas.getTexture("cell_dark"));
    b->setScale9Grid(rt::Rectangle{14, 14, 20, 20});
    return b;
}

TEST(ControlsScreenshots, TogglesSelectTabsBarCircleAndCallout) {
    screenshot::Capture capture(kAssets);
    rt::Scene& scene = capture.scene();
    const auto board = loadBoardAndFont(scene);
    rt::TextureAtlas& atlas = *board;

    auto canvas = scene.stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    canvas->addChild(std::make_shared<rt::Quad>(320, 360, 0x20283A));

    for (int i = 0; i < 2; ++i) {
        auto toggle = canvas->addChild(
            std::make_shared<orvane::ButtonToggle>(atlas.getTexture("cell_light"), atlas.getTexture("gem_green")));
        toggle->addBackground(panel(atlas));
        toggle->addLabel(label(i == 0 ? "Sound" : "Music"));
        toggle->resize(145, 44);
        toggle->setPosition(10 + i * 155, 10);
        toggle->setSelected(i == 0);
    }

    auto knob = std::make_shared<orvane::Button>();
    knob->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>(0xE0E4EC));
    knob->resize(44, 44);
    auto toggleSwitch = canvas->addChild(std::make_shared<orvane::ToggleSwitch>());
    toggleSwitch->addBackground(std::make_shared<rt::Quad>(10, 10, 0x3A8A4A));
    toggleSwitch->addButton(knob);
    toggleSwitch->addLabelOn(label("ON"));
    toggleSwitch->addLabelOff(label("OFF"));
    toggleSwitch->resize(110, 44);
    toggleSwitch->setPosition(10, 64);
    toggleSwitch->setSelected(true);

    auto select = canvas->addChild(std::make_shared<orvane::Select>());
    select->settings = std::make_shared<orvane::SelectSettings>();
    select->addBackground(panel(atlas));
    auto option = std::make_shared<orvane::SelectOption>(*select);
    option->addLabel(label(""));
    select->addOption(option);
    select->resize(180, 44);
    select->setPosition(130, 64);
    select->setValue("Medium");

    auto tabs = canvas->addChild(std::make_shared<orvane::TabSet>(true, 10, true));
    for (const char* name : {"Day", "Week", "All"}) {
        auto tab = std::make_shared<orvane::Button>();
        tab->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>(0x4A5878, 0x3A4868, 0x303848, 0xD08A30));
        tab->addLabel(label(name));
        tab->resize(50, 40);
        tabs->addTab(tab);
    }
    tabs->resize(310, 40);
    tabs->setPosition(10, 118);
    tabs->setSelectedIndex(1);

    auto bar = canvas->addChild(std::make_shared<orvane::ProgressBar>());
    bar->addBackground(std::make_shared<rt::Quad>(10, 10, 0x101420));
    bar->spacingBar.setMargin(3);
    bar->addBar(std::make_shared<rt::Quad>(10, 10, 0x40C060));
    bar->resize(300, 24);
    bar->setPosition(10, 172);
    bar->setProgress(0.6);

    auto circle = canvas->addChild(std::make_shared<orvane::ProgressCircle>());
    circle->addCircle(atlas.getTexture("gem_orange"));
    circle->resize(64, 64);
    circle->setPosition(10, 220);
    circle->setProgress(0.75);

    auto ok = canvas->addChild(std::make_shared<orvane::Button>());
    ok->addBackground(panel(atlas));
    ok->addLabel(label("OK"));
    ok->resize(90, 40);
    ok->setPosition(190, 300);

    auto callout = canvas->addChild(std::make_shared<orvane::Callout>());
    callout->settings = std::make_shared<orvane::CalloutSettings>();
    callout->settings->padding = 10;
    callout->settings->placement = "n";
    callout->addBackground(std::make_shared<rt::Quad>(10, 10, 0xF0E0B0));
    callout->addArrow(std::make_shared<rt::Quad>(16, 10, 0xF0E0B0));
    callout->addLabel(label("Tap here", 18, 0x202020));
    callout->setTarget(ok);
    callout->setText("Tap here!");
    callout->show(0);

    rt::Loop::current().advance(300); // the switch's slide and the callout's show

    const rt::BitmapData shot = *scene.drawToBitmapData(*canvas);
    canvas->removeFromParent(true);
    scene.unregisterBitmapFont("dejavu");
    const auto golden = kSource / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update("ui_controls", shot, golden);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check("ui_controls", shot, golden,
                                                        std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the golden once a change is meant)";
}

} // namespace
