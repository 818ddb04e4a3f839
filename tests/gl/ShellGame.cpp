/*
 * Runs a test body inside a started shell game. Window, renderer and classic stage come first, the
 * game is created on a sprite of that stage, and its texts and design sizes are set before its
 * scene is started and then the shell's own. The body receives the game and the manual loop that
 * moves its time on. A separate guard pins the clock and the time zone for its own lifetime.
 */
#include "ShellGame.h"

#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellWindow.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace gl_test {

void withShellGame(const std::function<void(shellui_testing::UiGame&, testing_support::ManualLoop&)>& body,
                   const std::vector<orvane::MiniGameScene::Size>& designSizes) {
    testing_support::ManualLoop loop;
    rt::Window window{gl_test::phoneWindow()};
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    auto stage = std::make_shared<rt::classic::Stage>(540, 960);
    auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
    orvane::MiniGame::boot = [] {};
    {
        auto facade = std::make_shared<orvane::ExternalAPI>();
        facade->setDevice(std::make_shared<orvane::DeviceAPI>(
            std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{540, 960, 540, 960, 160})));
        auto game = orvane::MiniGame::create<shellui_testing::UiGame>(sprite, facade, gl_test::windowSurface(renderer));
        game->lang.changeFromText("en",
                                  screenshot_assets::readText(screenshot_assets::kSource / "content/lang/en.json"));
        game->scene->sizes = designSizes;
        game->scene->init();
        game->scene->setup();
        loop.flush();
        ASSERT_TRUE(game->scene->instance());
        game->shellUi->initScene();
        // An ASSERT that fails inside the body returns from the body alone, so the game is still
        // disposed and the boot hook cleared.
        body(*game, loop);
        game->dispose();
    }
    orvane::MiniGame::boot = nullptr;
}

UtcClockAt::UtcClockAt(std::int64_t now) {
    const char* zone = std::getenv("TZ");
    // Copied at once, because the setenv below may invalidate the pointer from getenv. An empty
    // string makes the destructor unset TZ.
    previousZone_ = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    orvane::TimeUtils::setNow(now);
}

UtcClockAt::~UtcClockAt() {
    orvane::TimeUtils::useSystemClock();
    if (previousZone_.empty())
        unsetenv("TZ");
    else
        setenv("TZ", previousZone_.c_str(), 1);
    tzset();
}

} // namespace gl_test
