/*
 * Drives the network services with a scripted source of network state and checks the two answers
 * they give, connected and connected on wifi, along with the signal sent on a change. A scripted
 * change arrives as a loop event; the service then reads the state again and signals whether it is
 * connected. Tests must therefore run the loop before looking at the recorded signals. The last
 * part uses the desktop's own source, steered by a command line setting that the whole process
 * shares.
 */
#include "services/ServicesTesting.h"

#include "orvane/multiplatform/network/NetworkAPIAndroid.h"
#include "runtime/native/DesktopNetworkInfo.h"
#include "runtime/native/Settings.h"
#include "testing/runtime/native/ScriptedNativeCore.h"
#include "testing/runtime/native/ScriptedNetworkInfo.h"

#include <algorithm>
#include <memory>

namespace {

using namespace orvane;

class NetworkAPITest : public services_testing::ServicesTest {
protected:
    // Every state the service's signal carried, in order.
    void watch(NetworkAPI& network) {
        network.signalChanged.add([this](bool connected) { signalled.push_back(connected); });
    }
    std::vector<bool> signalled;
};

// Matches the whole recorded call, not a part of it.
bool called(const rt::ScriptedNetworkInfo& info, const std::string& call) {
    return std::find(info.calls().begin(), info.calls().end(), call) != info.calls().end();
}

TEST_F(NetworkAPITest, BaseIsNeverConnectedAndDisposeDropsItsListeners) {
    NetworkAPI network;
    watch(network);
    EXPECT_FALSE(network.isConnected());
    EXPECT_FALSE(network.isConnectedWifi());

    network.dispose();
    EXPECT_EQ(network.signalChanged.numListeners(), 0u);
}

TEST_F(NetworkAPITest, WithoutTheExtensionCountsAsConnectedOnWifiAndNeverSignals) {
    // The first argument says whether the extension is supported, the next two give reachable and
    // cellular. The state here is offline on purpose, so a connected answer cannot have come from
    // it.
    auto info = std::make_shared<rt::ScriptedNetworkInfo>(false, false, true);
    NetworkAPIMobile network(info);
    watch(network);

    info->scriptChange(false, true);
    loop.flush();

    EXPECT_TRUE(network.isConnected());
    EXPECT_TRUE(network.isConnectedWifi());
    EXPECT_TRUE(signalled.empty());
    // The support query is the only call made: without support the service neither reads the state
    // nor registers a listener, so the scripted change has nobody to reach.
    EXPECT_EQ(info->calls(), std::vector<std::string>{"isSupported"});
}

TEST_F(NetworkAPITest, ReadsTheStateAtStart) {
    struct Case {
        bool reachable, cellular, connected, wifi;
    };
    // Wifi means reachable and not cellular. The last two cases show that an unreachable network
    // is never wifi, whatever the cellular flag says.
    for (const Case c : {Case{true, false, true, true}, Case{true, true, true, false}, Case{false, false, false, false},
                         Case{false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "reachable " << c.reachable << " cellular " << c.cellular);
        NetworkAPIMobile network(std::make_shared<rt::ScriptedNetworkInfo>(true, c.reachable, c.cellular));
        EXPECT_EQ(network.isConnected(), c.connected);
        EXPECT_EQ(network.isConnectedWifi(), c.wifi);
    }
}

TEST_F(NetworkAPITest, WifiToCellularSignalsConnectedOnceAsALoopEvent) {
    auto info = std::make_shared<rt::ScriptedNetworkInfo>(true, true, false);
    NetworkAPIMobile network(info);
    watch(network);
    ASSERT_TRUE(network.isConnectedWifi());

    // The change is due after 500 ms, so 499 ms must still show nothing and one more delivers it.
    info->scriptChange(true, true, 500);
    loop.advance(499);
    EXPECT_TRUE(signalled.empty());
    loop.advance(1);

    // The signal carries only the connected state. Going from wifi to cellular leaves that true,
    // yet listeners are still told, so they can ask about wifi again.
    EXPECT_EQ(signalled, std::vector<bool>{true});
    EXPECT_TRUE(network.isConnected());
    EXPECT_FALSE(network.isConnectedWifi());

    info->scriptChange(false, false);
    loop.flush();
    EXPECT_EQ(signalled, (std::vector<bool>{true, false}));
    EXPECT_FALSE(network.isConnectedWifi());
}

TEST_F(NetworkAPITest, FailedReadKeepsThePreviousStateAndStillSignals) {
    auto info = std::make_shared<rt::ScriptedNetworkInfo>(true, true, true);
    NetworkAPIMobile network(info);
    watch(network);

    // The source now reports offline but cannot be read. The service keeps connected over cellular
    // from the start, logs one error and signals that old state.
    info->setFailing(true);
    info->scriptChange(false, false);
    loop.flush();

    EXPECT_TRUE(network.isConnected());
    EXPECT_FALSE(network.isConnectedWifi());
    EXPECT_EQ(signalled, std::vector<bool>{true});
    EXPECT_EQ(errorLines({"update failed", "scripted failure"}).size(), 1u);
}

TEST_F(NetworkAPITest, DisposeStopsListeningSoALateChangeIsIgnored) {
    auto info = std::make_shared<rt::ScriptedNetworkInfo>(true, true, false);
    auto network = std::make_shared<NetworkAPIAndroid>(info);
    watch(*network);
    // The change is already under way when the service is disposed, so it comes due with no
    // listener left.
    info->scriptChange(false, false, 100);

    network->dispose();
    loop.advance(100);

    EXPECT_TRUE(signalled.empty());
    EXPECT_EQ(info->listenerCount(), 0u);
    EXPECT_TRUE(called(*info, "removeChangeListener"));
    EXPECT_EQ(network->signalChanged.numListeners(), 0u);
    EXPECT_TRUE(network->isConnected()) << "the last known state stays readable";

    // Destruction after an explicit dispose must not remove the listener a second time.
    network.reset();
    EXPECT_EQ(std::count(info->calls().begin(), info->calls().end(), "removeChangeListener"), 1);
}

TEST_F(NetworkAPITest, DestroyedServiceLeavesNoListenerBehind) {
    auto info = std::make_shared<rt::ScriptedNetworkInfo>();
    { NetworkAPIMobile network(info); }
    EXPECT_EQ(info->listenerCount(), 0u);
}

TEST_F(NetworkAPITest, SetsTheNativeCoreUp) {
    auto core = std::make_shared<rt::ScriptedNativeCore>();
    // The shared core has to be in place before the first service is built. Two services, one of
    // them without the extension, still lead to a single initialization.
    rt::NativeCore::setShared(core);
    NetworkAPIMobile first(std::make_shared<rt::ScriptedNetworkInfo>(false));
    NetworkAPIMobile second(std::make_shared<rt::ScriptedNetworkInfo>());
    EXPECT_TRUE(CoreMobileIntializer::created());
    EXPECT_EQ(core->initializations(), 1);
}

// The desktop's own network information, as the app gets it by default.
class DesktopNetworkTest : public NetworkAPITest {
protected:
    // Clears the shared source, so that the service falls back to the desktop's own one.
    DesktopNetworkTest() { rt::NetworkInfo::setShared(nullptr); }
    ~DesktopNetworkTest() override {
        // The setting outlives the test and would make later services in this process start
        // offline.
        rt::Settings::shared().remove("offline");
        rt::NetworkInfo::setShared(nullptr);
    }
};

TEST_F(DesktopNetworkTest, ConnectedOnWifiByDefaultAndNotConnectedWithOffline) {
    struct Case {
        std::vector<const char*> arguments;
        bool connected;
    };
    const Case cases[] = {{{"game"}, true}, {{"game", "--offline"}, false}, {{"game", "--offline=false"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        // Drops what the case before has set, so that each case sees only its own arguments.
        rt::Settings::shared().remove("offline");
        rt::Settings::shared().parseArguments(static_cast<int>(c.arguments.size()), c.arguments.data());
        // Reset after parsing, so that the source the service picks up was made under this case's
        // arguments.
        rt::NetworkInfo::setShared(nullptr);

        NetworkAPIAndroid network;
        watch(network);
        loop.advance(1000);

        EXPECT_EQ(network.isConnected(), c.connected);
        EXPECT_EQ(network.isConnectedWifi(), c.connected);
        // The list is not cleared between cases, so a signal from an earlier one would show here
        // too.
        EXPECT_TRUE(signalled.empty());
    }
}

} // namespace
