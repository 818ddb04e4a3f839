/*
 * Drives a desktop device through SDL's event queue and checks what its listeners are told about
 * activation, keys, orientation and start links, and which addresses it opens. The devices have no
 * window; events are pushed by hand, and results are read right after the push without polling.
 * Start links arrive through the loop instead, so those tests flush it first. Settings and the SDL
 * queue are shared by the whole process, so tests put them back as they go.
 */
#include "runtime/native/DesktopDevice.h"

#include "common/ManualLoop.h"
#include "runtime/native/Settings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class DesktopDeviceTest : public ::testing::Test {
protected:
    // Events are all that is needed, so no video is started and the tests can run without a
    // display. The matching quit is in TearDownTestSuite().
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    DesktopDeviceTest() {
        // Records the address instead of starting a browser, and reports success so that openUrl()
        // can return true.
        device.setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~DesktopDeviceTest() override {
        // The pushed events are never polled, so they would otherwise be left for the next test to
        // find.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        rt::Settings::shared().remove("storeUrl");
    }

    // For a size change, data1 is the new width and data2 the new height; other window events
    // leave them at 0.
    static void push(Uint8 windowEvent, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.data1 = data1;
        e.window.data2 = data2;
        SDL_PushEvent(&e);
    }
    // A repeat other than 0 marks a key press that comes from holding the key down.
    static void pushKey(SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }

    // Declared before the device, so the loop exists before it and is destroyed after it.
    testing_support::ManualLoop loop;
    rt::DesktopDevice device{nullptr, std::nullopt};
    std::vector<std::string> opened;
};

TEST_F(DesktopDeviceTest, MinimiseAndFocusLossReportEachTransitionOnceAlternately) {
    struct Row {
        const char* name;
        std::vector<Uint8> events;
        std::vector<bool> seen;
    };
    // A device starts as active, so the first RESTORED reports nothing. In the last row FOCUS_LOST
    // gives false, and RESTORED changes nothing as the focus is still away until FOCUS_GAINED
    // gives true. The second time MINIMIZED gives false, FOCUS_GAINED is not enough, and
    // MAXIMIZED, which also ends being minimised, gives true.
    const Row rows[] = {
        {"minimise",
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_RESTORED},
         {false, true}},
        {"focus",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {false, true}},
        // Away until both have ended, whichever comes first.
        {"both",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED,
          SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
          SDL_WINDOWEVENT_MAXIMIZED},
         {false, true, false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new device for each row, so that no state is carried over from the row before.
        rt::DesktopDevice fresh{nullptr, std::nullopt};
        std::vector<bool> seen;
        fresh.addActivationListener([&](bool active) { seen.push_back(active); });
        for (const Uint8 event : row.events)
            push(event);
        EXPECT_EQ(seen, row.seen);
    }
}

TEST_F(DesktopDeviceTest, EscapeAndTheBackKeyAreTheBackKeyAndARepeatIsNot) {
    std::vector<unsigned> keys;
    device.addKeyListener([&](unsigned code) {
        keys.push_back(code);
        return true;
    });
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_ESCAPE, 1);
    pushKey(SDLK_a);
    pushKey(SDLK_AC_BACK);
    // Four presses leave two entries: the repeated Escape and the letter are not passed on.
    EXPECT_EQ(keys, (std::vector<unsigned>{rt::DeviceExtension::BACK_KEY, rt::DeviceExtension::BACK_KEY}));
}

TEST_F(DesktopDeviceTest, ATurnOfTheWindowIsAnOrientationChange) {
    int turns = 0;
    device.addOrientationListener([&] { ++turns; });
    // The first size only sets the starting point, which is upright. 500 x 900 is still upright,
    // so growing is no turn; 900 x 500 is wider than high and counts.
    push(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 800);
    push(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 900);
    EXPECT_EQ(turns, 0);
    push(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 500);
    EXPECT_EQ(turns, 1);
}

TEST_F(DesktopDeviceTest, TheStartLinkComesFromTheArguments) {
    struct Row {
        std::vector<const char*> argv;
        std::optional<std::string> link;
    };
    // The value may follow as its own argument or after "=", and the last one given wins. A switch
    // without a value, a longer name that merely starts the same and a bare address give no link.
    const Row rows[] = {
        {{"game", "--deeplink", "orvane://open?s=ad"}, "orvane://open?s=ad"},
        {{"game", "--deeplink=orvane://a"}, "orvane://a"},
        {{"game", "--deeplink=orvane://a", "--deeplink", "orvane://b"}, "orvane://b"},
        {{"game", "--deeplink"}, std::nullopt},
        {{"game", "--deeplinks=orvane://a", "orvane://b"}, std::nullopt},
        {{"game"}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.argv.size() > 1 ? row.argv[1] : "none");
        EXPECT_EQ(rt::DesktopDevice::startLink(static_cast<int>(row.argv.size()), row.argv.data()), row.link);
    }
}

TEST_F(DesktopDeviceTest, TheStartLinkIsTheFirstListenersInvocation) {
    rt::DesktopDevice linked(nullptr, "orvane://open/level?s=ad");
    std::vector<std::vector<std::string>> first, second;
    linked.addInvokeListener([&](const std::vector<std::string>& arguments) { first.push_back(arguments); });
    // Adding the listener does not call it; the link is delivered by the next flush.
    EXPECT_TRUE(first.empty());
    loop.flush();
    // The link was handed out by the flush before, so a listener added later gets nothing.
    linked.addInvokeListener([&](const std::vector<std::string>& arguments) { second.push_back(arguments); });
    loop.flush();
    EXPECT_EQ(first, (std::vector<std::vector<std::string>>{{"orvane://open/level?s=ad"}}));
    EXPECT_TRUE(second.empty());
}

TEST_F(DesktopDeviceTest, TheDeeplinkSettingIsTheStartLinkUnlessItIsABareSwitch) {
    for (const auto& [setting, link] :
         {std::pair<const char*, const char*>{"orvane://open?ref=x", "orvane://open?ref=x"},
          {"true", nullptr},
          {"", nullptr}}) {
        SCOPED_TRACE(setting);
        rt::Settings::shared().set("deeplink", setting);
        // Built without arguments, the device takes its link from the settings as it is
        // constructed, which is why the setting can be removed on the next line.
        rt::DesktopDevice started;
        rt::Settings::shared().remove("deeplink");
        std::vector<std::vector<std::string>> seen;
        started.addInvokeListener([&](const std::vector<std::string>& arguments) { seen.push_back(arguments); });
        loop.flush();
        EXPECT_EQ(seen, link ? std::vector<std::vector<std::string>>{{link}} : std::vector<std::vector<std::string>>{});
    }
}

TEST_F(DesktopDeviceTest, OnlyWebAndStoreAddressesAreOpened) {
    rt::Settings::shared().set("storeUrl", "https://store.orvane.test/app?id=");
    struct Row {
        const char* url;
        const char* opened; // null: refused
    };
    const Row rows[] = {
        {"https://orvane.test/news", "https://orvane.test/news"},
        {"HTTP://orvane.test/a?b=c", "HTTP://orvane.test/a?b=c"},
        {"market://details?id=com.orvane.game", "https://store.orvane.test/app?id=com.orvane.game"},
        {"market://details?id=com.orvane.game&x=1", nullptr},
        {"market://details?id=", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"https://", nullptr},
        {"https://orvane.test/a b", nullptr},
        {"https://orvane.test/\"; rm", nullptr},
        {"https://:80/", nullptr},
        {"orvane.test", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        // The list belongs to the fixture and would otherwise still hold the previous row's
        // address.
        opened.clear();
        EXPECT_EQ(device.openUrl(row.url), row.opened != nullptr);
        EXPECT_EQ(opened, row.opened ? std::vector<std::string>{row.opened} : std::vector<std::string>{});
    }
    // With no store address set there is nothing to turn a market address into, so even a valid id
    // is refused.
    rt::Settings::shared().remove("storeUrl");
    EXPECT_FALSE(device.openUrl("market://details?id=com.orvane.game"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopDeviceTest, ExitWithoutAWindowAsksSdlToQuit) {
    // Empties the queue first, so that the one event polled below can only come from exit().
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    device.exit();
    SDL_Event e{};
    ASSERT_EQ(SDL_PollEvent(&e), 1);
    EXPECT_EQ(e.type, static_cast<Uint32>(SDL_QUIT));
}

} // namespace
