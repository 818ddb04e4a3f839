// Choice and progress controls drawn by the GL renderer, held against their golden: an unticked and
// a ticked toggle, a switch in each position, a select showing its value with its chooser arrow,
// three tabs with the middle one selected, a bar at 60 %, a ring at 75 % and a callout pointing at
// a button. Textures are drawn in code as the theme draws them. With ORVANE_UPDATE_GOLDENS set, the
// capture becomes the new golden.
#include "gl/ScreenshotAssets.h"
#include "gl/ScreenshotFiles.h"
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
#include "orvane/scene/display/Image.h"
#include "orvane/scene/display/RadialImage.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/textures/TextureGraphics.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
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
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using screenshot_assets::box;
using screenshot_assets::centred;
using screenshot_assets::checkBox;
using screenshot_assets::kAssets;
using screenshot_assets::kBoxGrid;
using screenshot_assets::kSource;
using screenshot_assets::loadBoardAndFont;
using screenshot_assets::ring;

// The one grid lets a small drawn box stretch to any button size here without stretching its
// corners: the same card serves a toggle of 145 by 44 and a select of 300 by 44. The third
// constructor slot stays null for every caller, and leaving out selected passes null for that one
// too.
std::shared_ptr<orvane::ButtonBackgroundImage> background(const std::shared_ptr<rt::Texture>& up,
                                                          const std::shared_ptr<rt::Texture>& down,
                                                          const std::shared_ptr<rt::Texture>& selected = nullptr) {
    auto b = std::make_shared<orvane::ButtonBackgroundImage>(up, down, nullptr, selected);
    b->setScale9Grid(kBoxGrid);
    return b;
}

// Gives a plain image the same grid as the button backgrounds, so a switch's track and its knob
// stretch by the same rule and their corners match.
std::shared_ptr<rt::Image> nineSlice(const std::shared_ptr<rt::Texture>& t) {
    auto i = std::make_shared<rt::Image>(t);
    i->setScale9Grid(kBoxGrid);
    return i;
}

// The knob is a button of its own and gets its size before it is handed over. At 44 in a track of
// 110 it leaves 66 uncovered, where the ON or OFF label can show. The state is set last, once
// knob, labels and size are in place; the knob slides to it, so a caller must advance the loop
// before it captures the switch.
std::shared_ptr<orvane::ToggleSwitch> toggleSwitch(const std::shared_ptr<rt::Texture>& track,
                                                   const std::shared_ptr<rt::Texture>& knobUp,
                                                   const std::shared_ptr<rt::Texture>& knobDown, bool selected) {
    auto knob = std::make_shared<orvane::Button>();
    knob->addBackground(background(knobUp, knobDown));
    knob->resize(44, 44);
    auto s = std::make_shared<orvane::ToggleSwitch>();
    s->addBackground(nineSlice(track));
    s->addButton(knob);
    s->addLabelOn(centred("ON", 18, 0x7CE08A));
    s->addLabelOff(centred("OFF", 18, 0xB8C0D0));
    s->resize(110, 44);
    s->setSelected(selected);
    return s;
}

// The order matters throughout: textures are drawn and uploaded first, then the controls are
// built, the loop runs until their motion is over, and the picture is taken. The comparison comes
// after the teardown, so a mismatch leaves nothing of this test in the scene.
TEST(ControlsScreenshots, TogglesSwitchesSelectTabsBarRingAndCallout) {
    screenshot::Capture capture(kAssets);
    rt::Scene& scene = capture.scene();
    const auto board = loadBoardAndFont(scene);
    const auto card = box(0x34405C, 0x5A6A8C), cardDown = box(0x283249, 0x4A5878);
    const auto knobUp = box(0xE8ECF4, 0xA8B2C4), knobDown = box(0xC8D0DC, 0x8892A4);
    const auto track = box(0x1A2030, 0x4A5670);
    const auto green = box(0x3E9B4F, 0x2B6E37), greenDown = box(0x2F7A3D, 0x225A2C);
    const auto unticked = checkBox(false), ticked = checkBox(true), ringTexture = ring();
    // The path runs 16 across the top, down to a tip at (8, 10) and back to its start, which makes
    // a closed triangle pointing down.
    const auto arrow =
        orvane::TextureGraphics::create().fill(0xE8ECF4).move(0, 0).line(16, 0).line(8, 10).line(0, 0).toTexture();
    rt::Loop::current().advance(0); // uploads

    // Everything hangs from one container, so the capture can draw just that container and a
    // single removal takes all the controls away.
    auto canvas = scene.stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    // The backdrop is added first and so lies beneath the rest. Its 320 by 390 takes in the lowest
    // control, the button that ends at 334 + 44 = 378.
    canvas->addChild(std::make_shared<rt::Quad>(320, 390, 0x20283A));

    for (int i = 0; i < 2; ++i) {
        auto toggle = canvas->addChild(std::make_shared<orvane::ButtonToggle>(unticked, ticked));
        // The card is both the up and the selected picture, so the ticked toggle differs from the
        // unticked one by its icon and not by its background.
        toggle->addBackground(background(card, cardDown, card));
        toggle->addLabel(centred(i == 0 ? "Sound" : "Music"));
        toggle->paddingL = toggle->paddingR = 10;
        toggle->gap = 8;
        toggle->resize(145, 44);
        // The toggles start at 10 and 165. Each is 145 wide, so they end at 155 and 310, with 10
        // between them.
        toggle->setPosition(10 + i * 155, 10);
        toggle->setSelected(i == 1);
    }

    // Both switches are 110 wide: the first spans 10 to 120 and the second starts at 130.
    canvas->addChild(toggleSwitch(track, knobUp, knobDown, false))->setPosition(10, 64);
    canvas->addChild(toggleSwitch(track, knobUp, knobDown, true))->setPosition(130, 64);

    auto select = canvas->addChild(std::make_shared<orvane::Select>());
    select->settings = std::make_shared<orvane::SelectSettings>();
    select->addBackground(background(card, cardDown));
    select->alignRight = true;
    select->paddingL = select->paddingR = 12;
    select->addIconImage(arrow);
    // The option is built from a reference to its select, so the select has to exist first. The
    // value is set after the option has been added and the select has its size.
    auto option = std::make_shared<orvane::SelectOption>(*select);
    option->addLabel(centred(""));
    option->setPadding(0);
    select->addOption(option);
    select->resize(300, 44);
    select->setPosition(10, 118);
    select->setValue("Medium");

    auto tabs = canvas->addChild(std::make_shared<orvane::TabSet>(true, 10, true));
    for (const char* name : {"Day", "Week", "All"}) {
        auto tab = std::make_shared<orvane::Button>();
        tab->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>(0x4A5878, 0x3A4868, 0x303848, 0xC0661C));
        tab->addLabel(centred(name));
        tab->resize(50, 40);
        tabs->addTab(tab);
    }
    tabs->resize(310, 40); // three tabs of 93 and two gaps of 10
    tabs->setPosition(10, 172);
    // The index counts from zero, so 1 picks "Week", the middle tab. It can only be chosen once
    // the loop above has added the tabs.
    tabs->setSelectedIndex(1);

    auto bar = canvas->addChild(std::make_shared<orvane::ProgressBar>());
    bar->addBackground(std::make_shared<rt::Quad>(10, 10, 0x101420));
    bar->spacingBar.setMargin(3);
    bar->addBar(std::make_shared<rt::Quad>(10, 10, 0x2FA84A));
    // This text is written by hand and not worked out from the progress, so it has to be changed
    // together with the 0.6 below. The ring's "75%" and 0.75 are a pair in the same way.
    bar->addLabel(centred("60%", 16));
    bar->resize(300, 24);
    bar->setPosition(10, 226);
    bar->setProgress(0.6);

    auto circle = canvas->addChild(std::make_shared<orvane::ProgressCircle>());
    // The track and the progress ring use one texture, so they have the same shape at the same
    // size. Their two tints alone tell the filled part from the rest.
    auto track2 = std::make_shared<orvane::Image>(ringTexture);
    track2->setColor(0x3A4460);
    circle->addBackground(track2);
    circle->addCircle(ringTexture);
    circle->circle()->setColor(0xF0A030);
    circle->addLabel(centred("75%", 16));
    circle->resize(80, 80);
    circle->setPosition(10, 266);
    circle->setProgress(0.75);

    // The button comes before the callout because the callout needs it as a target, and because
    // later children are drawn above earlier ones.
    auto ok = canvas->addChild(std::make_shared<orvane::Button>());
    ok->addBackground(background(green, greenDown));
    ok->addLabel(centred("OK", 20));
    ok->resize(100, 44);
    ok->setPosition(190, 334);

    auto callout = canvas->addChild(std::make_shared<orvane::Callout>());
    // The settings object is put in place first, as the next two lines write through it.
    callout->settings = std::make_shared<orvane::CalloutSettings>();
    callout->settings->padding = 10;
    callout->settings->placement = "n";
    callout->addBackground(std::make_shared<rt::Quad>(10, 10, 0xF0E0B0));
    // The arrow has the same colour as the callout's background, so the two read as one shape in
    // the picture.
    callout->addArrow(std::make_shared<rt::Quad>(16, 10, 0xF0E0B0));
    callout->addLabel(screenshot_assets::label("Tap here", 18, 0x202020));
    callout->setTarget(ok);
    // The label was made without the exclamation mark, so the picture shows whether the text set
    // here reached it.
    callout->setText("Tap here!");
    callout->show(0);

    rt::Loop::current().advance(300); // the switch's slide and the callout's show

    // The bitmap is copied into a local, so it stays valid after the canvas is gone. The canvas is
    // removed before the font is unregistered, so no label is left on the stage when the font's
    // name goes.
    const rt::BitmapData shot = *scene.drawToBitmapData(*canvas);
    canvas->removeFromParent(true);
    scene.unregisterBitmapFont("dejavu");
    screenshot_assets::expectGolden("ui_controls", shot);
}

} // namespace
