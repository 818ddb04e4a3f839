/*
 * Drives the device classes against a scripted native layer and recorded dialogs, with time moved
 * by hand on a manual loop. The tests script a native event, let the loop run where needed, and
 * then read the native call log, the dialogs shown, the logged errors or the device's signals.
 * Many build several device kinds on one native object to contrast the plain device with the app
 * ones. Since that log accumulates over all of them, expected counts depend on what was created
 * earlier in the same test.
 */
#include "orvane/multiplatform/device/DeviceAPIPlayStore.h"

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "orvane/loading/LocalDataDisk.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "runtime/native/DesktopDevice.h"
#include "runtime/store/SharedRecordStore.h"
#include "services/ServicesTesting.h"
#include "services/orvane/multiplatform/device/RecordingDialogs.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <SDL.h>

#include <functional>
#include <optional>

namespace {

using namespace orvane;
using device_testing::RecordingDialogs;
using testing_support::watch;

class DeviceAPITest : public services_testing::ServicesTest {
protected:
    // Local records go to this test's own folder. The destructor body unsets the store before the
    // members, and with them the folder, are destroyed.
    DeviceAPITest() { LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data.path()))); }
    ~DeviceAPITest() override { LocalData::setSharedStore(nullptr); }

    // Binds to whatever native and dialogs hold at the time of the call, so a test that swaps
    // either one must do it before making the device.
    template <class D, class... A> std::shared_ptr<D> make(A&&... args) {
        auto device = std::make_shared<D>(native, std::forward<A>(args)...);
        device->setDialogs(dialogs);
        return device;
    }
    std::shared_ptr<DeviceAPIAndroid> android() { return make<DeviceAPIAndroid>("playstore", "", "com.orvane.game"); }

    testing_support::TempDir data;
    std::shared_ptr<rt::ScriptedDevice> native = std::make_shared<rt::ScriptedDevice>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
};

struct BackCase {
    const char* name;
    std::vector<double> presses; // ms from the start
    std::size_t banners;
    bool exits;
};

// A banner asked to stay 3 s is gone after 3250 ms, because the recording double adds 250 ms for
// hiding. That is why a press at 3100 still leaves while one at 3300 opens a second banner. The
// presses at 100 and at 3400 both come 100 ms after a banner opened, which is too soon to count.
TEST_F(DeviceAPITest, BackKeyShowsTheBannerAndLeavesOnASecondPressInTime) {
    const BackCase cases[] = {
        {"a second press 0.1 s later is ignored", {0, 100}, 1, false},
        {"a press while the banner is up and ready leaves", {0, 400}, 1, true},
        {"a press late in the banner's time still leaves", {0, 3100}, 1, true},
        {"a press after the banner has gone starts over", {0, 3300}, 2, false},
        {"a third press after starting over is too soon", {0, 3300, 3400}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ManualLoop caseLoop;
        native = std::make_shared<rt::ScriptedDevice>();
        dialogs = std::make_shared<RecordingDialogs>();
        auto device = android();
        double now = 0;
        for (double at : c.presses) {
            // Press times are absolute, so only the difference is advanced: {0, 3300, 3400} moves
            // the clock by 0, 3300 and 100.
            caseLoop.advance(at - now);
            now = at;
            EXPECT_TRUE(native->pressKey(rt::DeviceExtension::BACK_KEY));
        }
        // Brackets the delay to the millisecond: no exit one step before it has passed since the
        // last press, and the exit exactly on it.
        caseLoop.advance(DeviceAPIAndroid::EXIT_DELAY_MS - 1);
        EXPECT_EQ(native->count("exit"), 0u);
        caseLoop.advance(1);
        EXPECT_EQ(native->count("exit"), c.exits ? 1u : 0u);
        EXPECT_EQ(dialogs->count("banner"), c.banners);
        for (const auto& banner : dialogs->shown) {
            EXPECT_EQ(banner.text, "Press again to exit.");
            EXPECT_EQ(banner.seconds, 3);
            EXPECT_FALSE(banner.clickToHide);
        }
        if (c.exits) {
            EXPECT_EQ(device->tapAgainToExit(), DeviceAPIAndroid::TAPEXIT_EXITING);
        }
        // Once the last banner has gone the state is back to none, unless the app is leaving.
        caseLoop.advance(4000);
        // Expected in the leaving cases as well. The 4000 ms outlast any banner still up, and the
        // unchanged count shows that exit was not called a second time.
        EXPECT_EQ(device->tapAgainToExit(), DeviceAPIAndroid::TAPEXIT_NONE);
        EXPECT_EQ(native->count("exit"), c.exits ? 1u : 0u);
    }
}

TEST_F(DeviceAPITest, BackKeyTakenByAHigherHandlerOrAnotherKeyShowsNoBanner) {
    auto device = android();
    EXPECT_FALSE(native->pressKey(27));
    // Priority 10 puts this handler ahead of the device's own, and returning true takes the key.
    // Once it is removed below, the same press brings up the banner, so the handler alone was what
    // held it back.
    const auto handler = native->addKeyListener([](unsigned) { return true; }, 10);
    EXPECT_TRUE(native->pressKey(rt::DeviceExtension::BACK_KEY));
    loop.advance(500);
    EXPECT_EQ(dialogs->count("banner"), 0u);
    EXPECT_EQ(device->tapAgainToExit(), DeviceAPIAndroid::TAPEXIT_NONE);

    native->removeKeyListener(handler);
    EXPECT_TRUE(native->pressKey(rt::DeviceExtension::BACK_KEY));
    EXPECT_EQ(dialogs->count("banner"), 1u);
}

// Presses 500 ms apart would be a valid pair with a banner showing. Here each of them logs its own
// showBanner error, so the first press left nothing armed for the second.
TEST_F(DeviceAPITest, BackKeyWithoutDialogsNeverArmsTheExit) {
    auto device = android();
    device->setDialogs(nullptr);
    native->pressKey(rt::DeviceExtension::BACK_KEY);
    loop.advance(500);
    native->pressKey(rt::DeviceExtension::BACK_KEY);
    loop.advance(500);
    EXPECT_EQ(native->count("exit"), 0u);
    EXPECT_EQ(errorLines({"showBanner"}).size(), 2u);
}

// A device counts as active from the start, so the first true is dropped. The first false gives
// "deactivated", its repeat is dropped, the next true gives "activated" and the last is dropped:
// five native events, two signals.
TEST_F(DeviceAPITest, ActivationSignalsStrictlyAlternateStartingWithDeactivation) {
    // The lambdas capture by reference, so each device is built on the native object made afresh
    // inside the loop and not on the one present here.
    const std::vector<std::function<std::shared_ptr<DeviceAPI>()>> kinds = {
        [&] { return std::make_shared<DeviceAPI>(native); },
        [&] { return android(); },
    };
    for (const auto& makeDevice : kinds) {
        native = std::make_shared<rt::ScriptedDevice>();
        auto device = makeDevice();
        std::vector<std::string> seen;
        device->signalActivated.add([&] { seen.emplace_back("activated"); });
        device->signalDeactivated.add([&] { seen.emplace_back("deactivated"); });
        for (bool active : {true, false, false, true, true})
            native->scriptActivation(active);
        loop.flush();
        EXPECT_EQ(seen, (std::vector<std::string>{"deactivated", "activated"}));
    }
}

TEST_F(DeviceAPITest, MinimiseMinimiseRestoreOnTheDesktopIsDeactivatedThenActivated) {
    // The events subsystem must be up before the device is made. The inner scope destroys the
    // device before the subsystem is quit.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        auto desktop = std::make_shared<rt::DesktopDevice>(nullptr, std::nullopt);
        DeviceAPIPlayStore device(desktop, "com.orvane.game");
        std::vector<std::string> seen;
        device.signalActivated.add([&] { seen.emplace_back("activated"); });
        device.signalDeactivated.add([&] { seen.emplace_back("deactivated"); });
        for (Uint8 change : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = change;
            SDL_PushEvent(&e);
        }
        // Nothing polls the queue or runs the loop between the pushes and this check, so the
        // device has to react while SDL_PushEvent is running.
        EXPECT_EQ(seen, (std::vector<std::string>{"deactivated", "activated"}));
        // The pushed events are still queued; emptying the queue keeps them from anything that
        // polls later.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(DeviceAPITest, QualityComesFromTheScreenResolutionOnAnApp) {
    struct Row {
        int w, h;
        unsigned quality;
    };
    // Turning the screen must not change the level, hence 640x960 and 960x640. 600x1024 has the
    // same 614400 pixels as those two and also expects 1, while 640x1136 with 727040 expects 2 and
    // 480x800 with 384000 expects 0.
    for (const Row& row : {Row{640, 960, 1}, Row{960, 640, 1}, Row{640, 1136, 2}, Row{480, 800, 0}, Row{1080, 1920, 2},
                           Row{600, 1024, 1}}) {
        SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
        native->setScreen({0, 0, row.w, row.h, 160});
        EXPECT_EQ(make<DeviceAPIApp>("playstore", "", "app")->qualityLevel(), row.quality);
        // The plain device ignores the resolution and reports the high level for every row.
        EXPECT_EQ(DeviceAPI(native).qualityLevel(), DeviceAPI::QUALITY_HIGH);
    }
}

TEST_F(DeviceAPITest, ScreenInchesAndTablets) {
    // getWidth() and getHeight() report the first pair, while the inches come from the second pair
    // and the density: the diagonal of 1080x1920 is about 2203 pixels, and 2203 / 480 gives 4.589.
    native->setScreen({360, 640, 1080, 1920, 480});
    DeviceAPI phone(native);
    EXPECT_NEAR(phone.screenInches(), 4.589, 0.001);
    EXPECT_FALSE(phone.isTabletScreen());
    EXPECT_EQ(phone.getWidth(), 360);
    EXPECT_EQ(phone.getHeight(), 640);

    // The diagonal of 1536x2048 is 2560 pixels, which at 264 per inch is about 9.7 inches.
    native->setScreen({768, 1024, 1536, 2048, 264});
    EXPECT_TRUE(DeviceAPI(native).isTabletScreen());
    // An unknown density of 0 must give 0 inches and not a division by zero.
    native->setScreen({0, 0, 1080, 1920, 0});
    EXPECT_EQ(DeviceAPI(native).screenInches(), 0);
}

TEST_F(DeviceAPITest, DeepLinksComeFromTheInvocations) {
    auto device = make<DeviceAPIMobile>("playstore", "", "app");
    // Before any invocation the parts are empty but present, with params an object and not null,
    // so callers can index it without a check.
    EXPECT_EQ(device->deeplinking(), (Value{{"path", ""}, {"scheme", ""}, {"params", Value::object()}}));

    // Only the first argument is read as a link. Values are unescaped, so a%20b becomes "a b", and
    // they stay strings even when they look like numbers, as "7" does.
    native->scriptInvoke({"orvane://open/level?s=ad&ref=a%20b&subid=7", "second"});
    loop.flush();
    EXPECT_EQ(device->deeplinking()["scheme"], "orvane");
    EXPECT_EQ(device->deeplinking()["path"], "open/level");
    EXPECT_EQ(device->deeplinking()["params"], (Value{{"s", "ad"}, {"ref", "a b"}, {"subid", "7"}}));

    // A broken escape is logged and the last good link stays.
    const Value kept = device->deeplinking();
    native->scriptInvoke({"orvane://open?s=%zz"});
    // An invocation with no arguments also leaves the link alone, but silently: the single error
    // counted below belongs to the broken escape.
    native->scriptInvoke({});
    loop.flush();
    EXPECT_EQ(device->deeplinking(), kept);
    EXPECT_EQ(errorLines({"onInvoke: failed"}).size(), 1u);

    // Text without "://" is not rejected; it all becomes the scheme, and this replaces the link
    // that was kept.
    native->scriptInvoke({"justtext"});
    loop.flush();
    EXPECT_EQ(device->deeplinking()["scheme"], "justtext");
    EXPECT_EQ(device->deeplinking()["path"], "");
}

TEST_F(DeviceAPITest, GoToStoreOpensTheStorePageOnlyWithAnId) {
    make<DeviceAPIPlayStore>("com.orvane.game")->goToStore();
    EXPECT_EQ(native->count("openUrl market://details?id=com.orvane.game"), 1u);

    make<DeviceAPIPlayStore>("")->goToStore();
    EXPECT_EQ(errorLines({"goToStore: no playstoreId id"}).size(), 1u);
    DeviceAPI(native).goToStore();
    std::size_t opened = 0;
    // Counts every call that starts with openUrl, whatever its address, so a page opened by the
    // device without an id or by the plain device would show up too.
    for (const auto& call : native->calls())
        opened += call.rfind("openUrl", 0) == 0;
    EXPECT_EQ(opened, 1u);
}

TEST_F(DeviceAPITest, PlayStoreDeviceDescribesItself) {
    auto device = make<DeviceAPIPlayStore>("com.orvane.game", "tablet");
    // Both calls are already made by the time the device is ready. They have to be counted before
    // the second device below is created on the same native object, which would log them again.
    EXPECT_EQ(native->count("setScaleMode noScale"), 1u);
    EXPECT_EQ(native->count("setAlign TL"), 1u);
    EXPECT_EQ(device->type(), "playstore");
    EXPECT_EQ(device->subType(), "tablet");
    EXPECT_EQ(make<DeviceAPIPlayStore>("com.orvane.game")->subType(), "playstore");
    EXPECT_EQ(device->applicationId(), "com.orvane.game");
    EXPECT_TRUE(device->isApp() && device->isTactile() && device->canExit());
    EXPECT_FALSE(DeviceAPI(native).isApp() || DeviceAPI(native).canExit());

    device->preventSystemIdle();
    device->lockInLandscapeOrientation();
    EXPECT_EQ(native->count("setKeepAwake true"), 1u);
    EXPECT_EQ(native->count("setAutoOrients false"), 1u);
    EXPECT_EQ(native->count("setOrientation rotatedRight"), 1u);
}

TEST_F(DeviceAPITest, LocalRecordsOfAnAppAreMirroredToFiles) {
    auto record = make<DeviceAPIApp>("playstore", "", "com.orvane.game")->getLocalData("game_1");
    const auto* mirrored = dynamic_cast<LocalDataDisk*>(record.get());
    // Stops the test if the record is not file-backed, as the next line dereferences the cast's
    // result.
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->fileName(), "com.orvane.game.game_1.json");
    EXPECT_EQ(dynamic_cast<LocalDataDisk*>(DeviceAPI(native).getLocalData("game_1").get()), nullptr);
}

TEST_F(DeviceAPITest, DialogsGoToTheNativeStageAndSettleWhenTheyHaveGone) {
    auto device = make<DeviceAPIApp>("playstore", "", "app");
    auto alert = watch(device->showAlert("Saved.", "Title"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].labels, (std::vector<std::string>{"Title", "OK"}));
    EXPECT_EQ(dialogs->shown[0].width, 400);
    EXPECT_EQ(dialogs->shown[0].height, 200);
    loop.flush();
    // Running the loop alone must not settle the alert; its promise waits for the answer given
    // through the dialogs.
    EXPECT_FALSE(alert->settled());
    dialogs->closed.resolve(true);
    loop.flush();
    EXPECT_EQ(alert->value, true);

    auto select = watch(device->showSelect({"a", "b"}, "Pick"));
    EXPECT_EQ(dialogs->shown.back().height, 100);
    dialogs->selected.resolve(std::string("b"));
    loop.flush();
    EXPECT_EQ(select->value, "b");

    // A width of 0 drops the given height too, so the dialog receives 0 by 0 and not 0 by 300.
    // These two views are entries 2 and 3, after the alert and the select.
    device->showWebView("https://orvane.test/news", 0, 300);
    device->showWebView("https://orvane.test/news", 320, 200);
    EXPECT_EQ(dialogs->shown[2].width, 0);
    EXPECT_EQ(dialogs->shown[2].height, 0);
    EXPECT_EQ(dialogs->shown[3].width, 320);

    // The plain device opens the browser and is done at once; without dialogs the answer is "cancelled".
    DeviceAPI plain(native);
    auto browsed = watch(plain.showWebView("https://orvane.test/news"));
    auto confirm = watch(plain.showConfirm("Sure?"));
    loop.flush();
    EXPECT_EQ(native->count("openUrl https://orvane.test/news"), 1u);
    EXPECT_EQ(browsed->value, true);
    ASSERT_TRUE(confirm->reason);
    EXPECT_TRUE(*confirm->reason == "cancelled");
}

TEST_F(DeviceAPITest, DisposeDetachesEveryListenerAndEmptiesTheSignals) {
    auto device = make<DeviceAPIPlayStore>("com.orvane.game");
    int orientations = 0;
    device->signalOrientationChanged.add([&] { ++orientations; });
    native->scriptOrientationChange();
    loop.flush();
    EXPECT_EQ(orientations, 1);
    // The counter added above listens to the device's signal, not to the native object, so these
    // four are all the device's own.
    EXPECT_EQ(native->listeners(), 4u);

    ExternalAPI external;
    external.setDevice(device);
    // Setting another device disposes the one it replaces. The new one is built first, as the
    // argument, so for a moment both are attached to the native object.
    external.setDevice(make<DeviceAPIPlayStore>("com.orvane.game"));
    EXPECT_TRUE(device->disposed());
    EXPECT_EQ(device->signalOrientationChanged.numListeners(), 0u);
    EXPECT_EQ(native->listeners(), 4u); // only the new device's
    EXPECT_FALSE(native->pressKey(27));
}

TEST_F(DeviceAPITest, FailingListenersAreLoggedAndTheDeviceStillWorks) {
    // Must come before the device is made, because the failed attachments are logged by the time
    // make() returns.
    native->setFailingListeners(true);
    auto device = make<DeviceAPIPlayStore>("com.orvane.game");
    EXPECT_EQ(errorLines({"couldn't attach invoke listener"}).size(), 1u);
    EXPECT_EQ(errorLines({"couldn't attach key listener"}).size(), 1u);
    EXPECT_FALSE(native->pressKey(rt::DeviceExtension::BACK_KEY));
    // Disposing has to cope with listeners that were never attached.
    device->dispose();
}

} // namespace
