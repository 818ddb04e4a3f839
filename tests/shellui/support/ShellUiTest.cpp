/*
 * Brings a game's UI up on a headless scene before a test and undoes its process-wide changes
 * afterwards. The constructor works in a fixed order: game, language, UI setup, scene start, UI
 * scene, with the loop flushed where queued work must finish first. The input helpers feed touches
 * and keys to that same scene and then run the loop, so a test can check the outcome on its next
 * line.
 */
#include "shellui/support/ShellUiTest.h"

#include "common/SourceRoot.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameThemeModifier.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/InputTextField.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchPhase.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace shellui_testing {

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

ShellUiTest::ShellUiTest() : renderer_(orvane::InputTextField::RENDERER_CLASS) {
    uiGame = orvane::MiniGame::create<UiGame>(sprite, makeFacade(), std::make_shared<orvane::NullDisplaySurface>());
    ui = uiGame->shellUi.get();
    uiGame->lang.changeFromText("en", readText(testsupport::sourceRoot() / "content/lang/en.json"));
    ui->setup();
    uiGame->scene->init();
    auto started = testing_support::watch(uiGame->scene->setup());
    loop.flush();
    // The start is asynchronous, so its flag can be read once the flush has run; a failed start
    // ends the test here instead of in a later check.
    if (!started->value)
        throw std::runtime_error("the display did not start");
    ui->initScene();
    loop.flush();
}

ShellUiTest::~ShellUiTest() {
    uiGame->dispose();
    uiGame.reset();
    // Modifiers, view makers and the renderer factory are static: without these resets one test's
    // changes would reach the next.
    orvane::MiniGameTheme::MODIFIERS.clear();
    orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain();
    orvane::InputTextField::RENDERER_CLASS = renderer_;
}

void ShellUiTest::tap(const rt::DisplayObject& object) {
    const rt::Rectangle bounds = object.getBounds(uiGame->scene->instance()->stage().get());
    tapAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

void ShellUiTest::tapAt(double x, double y) {
    auto& touches = uiGame->scene->instance()->touchProcessor();
    touches.enqueue(0, rt::TouchPhase::began, x, y);
    // A frame between press and release lets the processor handle them as two steps.
    advance(kFrameMs);
    touches.enqueue(0, rt::TouchPhase::ended, x, y);
    advance(kFrameMs);
}

void ShellUiTest::keyUp(unsigned keyCode, bool ctrl, bool alt) {
    // The event is given alt ahead of ctrl, the reverse of this method's own parameters.
    rt::KeyboardEvent event(rt::KeyboardEvent::KEY_UP, keyCode, 0, alt, ctrl, false);
    uiGame->scene->instance()->stage()->dispatchEvent(event);
    loop.flush();
}

void ShellUiTest::pressBack() {
    native->pressKey(rt::DeviceExtension::BACK_KEY);
    loop.flush();
}

} // namespace shellui_testing
