// An editor property panel as the author sees it, drawn by the GL renderer at 540 × 960 with the
// editor theme: a heading, then text, number, choice, toggle, list and label views, and the save
// button in the middle of a save; held against its golden. With ORVANE_UPDATE_GOLDENS set, the
// capture becomes the golden.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellWindow.h"
#include "match3/controller/editor/EditorTheme.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/controls/Button.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "shellui/support/TestUi.h"
#include "testing/runtime/native/ScriptedDevice.h"
#include "utils/model/props/PropArray.h"
#include "utils/model/props/PropBoolean.h"
#include "utils/model/props/PropButtonSave.h"
#include "utils/model/props/PropLabel.h"
#include "utils/model/props/PropNumber.h"
#include "utils/model/props/PropText.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VPropButtonSave.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using orvane::Value;
using namespace utils;

// The scene, theme, properties and views are built by hand, and the real button is clicked, so the
// capture shows the state the click leaves. The order matters: the shell's scene must exist before
// its view layer is used, and the theme is initialised before a view is made with it.
TEST(EditorPanelScreenshot, APanelOfEveryKindWithTheSaveButtonMidSave) {
    testing_support::ManualLoop loop;
    rt::Window window{gl_test::phoneWindow()};
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    auto stage = std::make_shared<rt::classic::Stage>(540, 960);
    auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
    // A static hook, shared by everything in the process; it is set before the game is created and
    // cleared once the game is gone.
    orvane::MiniGame::boot = [] {};
    {
        auto facade = std::make_shared<orvane::ExternalAPI>();
        // The scripted screen has the stage's own 540 × 960, so layout and capture work at the
        // same size.
        facade->setDevice(std::make_shared<orvane::DeviceAPI>(
            std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{540, 960, 540, 960, 160})));
        auto game = orvane::MiniGame::create<shellui_testing::UiGame>(sprite, facade, gl_test::windowSurface(renderer));
        game->scene->init();
        game->scene->setup();
        loop.flush();
        ASSERT_TRUE(game->scene->instance());
        auto& ui = *game->shellUi;
        ui.initScene();
        auto theme = orvane::MiniGameTheme::create<match3::EditorTheme>(game.get(), "en");
        theme->init();

        auto& views = *ui.root()->layerViews;
        // Added first, so it lies behind the panel.
        views.addChild(std::make_shared<rt::Quad>(540, 960, 0x2E3440));

        auto group = std::make_shared<Properties>("Paragraph", 0xD8DEE9);
        group->add(std::make_shared<PropText>("name", "Harbour"));
        group->add(std::make_shared<PropNumber>("zoom", 2.5));
        auto character = group->add(std::make_shared<PropText>("character", "hero"));
        character->setSelect(Value::array({"hero", "mayor", "fisher"}));
        group->add(std::make_shared<PropBoolean>("published", true));
        auto tags = group->add(std::make_shared<PropArray>(PropArray::plainList, "groups", Value::array({"boats"})));
        tags->newLine = true;
        tags->width = 120;
        auto label = group->add(std::make_shared<PropLabel>("id", "p12"));
        // Nothing resolves this deferred, so the promise the save callback returns stays pending
        // through the capture. The callback holds its own shared reference to it.
        auto pending = std::make_shared<orvane::Deferred<void>>();
        // The property is kept because its view is looked up by it further down.
        auto save = group->add(
            std::make_shared<PropButtonSave>("Save", false, nullptr, [pending] { return pending->promise(); }));
        (void)label;

        auto panel = std::make_shared<VProperties>(game.get(), theme);
        panel->setup(group);
        panel->setPosition(20, 40);
        views.addChild(panel);
        panel->setW(500);
        // The cast gives null if the panel made another kind of view for this property, and the
        // assertion then stops the test before the click.
        auto saveView = std::dynamic_pointer_cast<VPropButtonSave>(panel->getVProp(*save));
        ASSERT_TRUE(saveView);
        saveView->button()->click();
        // The clock is manual, so each run captures the panel at the same moment, 100 after the
        // click.
        loop.advance(100);

        const rt::BitmapData shot = *game->scene->instance()->drawToBitmapData(*game->scene->instance()->stage());
        // A capture at another scale stops here with a plain number instead of a picture mismatch.
        ASSERT_EQ(shot.width, 540u);
        screenshot_assets::expectGolden("editor_panel", shot);
        // The panel was built on the raw pointer from game.get(), so it is disposed while the game
        // is still there.
        panel->dispose();
        game->dispose();
    }
    orvane::MiniGame::boot = nullptr;
}

} // namespace
