/*
 * Sets up the class-wide state of the shell before any game exists and takes it down again after
 * the test. The log listener and the boot function both capture the fixture, so they must not
 * outlive it. Games are built through makeFacade, which puts new service objects over scripted
 * extensions that stay the same across reboots.
 */
#include "shell/support/ShellTest.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/ThemeHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/network/NetworkAPIAndroid.h"
#include "orvane/utils/LocalData.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/SharedRecordStore.h"
#include "testing/runtime/native/ScriptedNetworkInfo.h"

#include <algorithm>

namespace shell_testing {

ShellTest::ShellTest()
    : stage(std::make_shared<rt::classic::Stage>(1080, 1920)), sprite(std::make_shared<rt::classic::Sprite>()),
      native(std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{1080, 1920, 1080, 1920, 420})),
      networkInfo(std::make_shared<rt::ScriptedNetworkInfo>()) {
    orvane::Log::resetForTesting();
    orvane::Log::setLogListener([this](const std::string& line) { lines.push_back(line); });
    orvane::LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data.path())));
    stage->addChild(sprite);
    orvane::MiniGame::boot = [this] {
        // The new game is fully built before the assignment lets go of the fixture's reference to
        // the old one.
        ++boots;
        game = makeGame();
    };
}

ShellTest::~ShellTest() {
    // The fixture's game goes first, while the store, the log listener and the stage are still in
    // place; members are destroyed only after this body.
    game.reset();
    orvane::MiniGame::boot = nullptr;
    orvane::MiniGame::servers = nullptr;
    orvane::MiniGame::debugRuntime = false;
    orvane::MiniGameTesting::ENABLED = false;
    orvane::MiniGameTesting().setAssetsDefinition(std::nullopt);
    orvane::ThemeHost::setAppModifierHook(nullptr);
    orvane::LocalData::setSharedStore(nullptr);
    orvane::Log::resetForTesting();
}

std::shared_ptr<orvane::ExternalAPI> ShellTest::makeFacade() {
    auto facade = std::make_shared<orvane::ExternalAPI>();
    // Each facade replaces this pointer, so after a reboot it means the newest game's device.
    device = std::make_shared<TestDevice>(native);
    device->setDialogs(dialogs);
    facade->setDevice(device);
    facade->setNetwork(std::make_shared<orvane::NetworkAPIAndroid>(networkInfo));
    return facade;
}

std::shared_ptr<TestGame> ShellTest::makeGame() {
    return orvane::MiniGame::create<TestGame>(sprite, makeFacade());
}

void ShellTest::startDisplay(TestGame& game) {
    game.scene->init();
    auto started = testing_support::watch(game.scene->setup());
    loop.flush();
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(started->value) << (started->reason ? started->reason->toString() : "pending");
}

std::size_t ShellTest::logCount(std::string_view text) const {
    // Counts lines, not occurrences: a line holding the text twice counts once.
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [text](const std::string& line) { return line.find(text) != line.npos; }));
}

} // namespace shell_testing
