/*
 * Checks how a device id is chosen: an advertising id when the service gives a usable one,
 * otherwise an id generated for the installation and kept in its record. Providers are chained,
 * each falling back to the installation provider handed to it, and a provider asks its source once
 * and then shares one promise. Time-outs are reached by advancing the manual loop. Restarts are
 * imitated by putting a new record store over the same folder, so only what reached the disk
 * carries over.
 */
#include "orvane/multiplatform/device/DeviceAPIPlayStore.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderAdvertisingId.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderInstallation.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderPlayStoreAttribution.h"

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "runtime/store/SharedRecordStore.h"
#include "services/ServicesTesting.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <regex>

namespace {

using namespace orvane;
using testing_support::watch;

// Only the lowercase form passes, with 4 opening the third group and 8, 9, a or b opening the
// fourth. A value that is not a string gives false instead of throwing.
bool isUuidV4(const Value& id) {
    static const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return id.is_string() && std::regex_match(id.get<std::string>(), form);
}

class DeviceIDProviderTest : public services_testing::ServicesTest {
protected:
    DeviceIDProviderTest() { restart(); }
    ~DeviceIDProviderTest() override { LocalData::setSharedStore(nullptr); }

    // A new store on the same folder, as the next start of the app sees it.
    void restart() { LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data.path()))); }

    testing_support::TempDir data;
    std::shared_ptr<rt::ScriptedDevice> native = std::make_shared<rt::ScriptedDevice>();
};

TEST_F(DeviceIDProviderTest, AnUnusableAttributionAnswerEndsInTheInstallationId) {
    // A row with neither an answer nor a throw stands for silence: the callback is simply not
    // called, and only the time-out can end the wait.
    struct Row {
        const char* name;
        std::optional<std::string> answer; // none: the service never answers
        bool throws;
        double waitMs; // until the answer settles
        bool usable;
    };
    const Row rows[] = {
        {"a real advertising id", "38400000-8cf0-11bd-b23e-10b96e40000d", false, 0, true},
        {"limited", "limited", false, 0, false},
        {"empty", "", false, 0, false},
        {"the all-zero id of limited tracking", "00000000-0000-0000-0000-000000000000", false, 0, false},
        {"a service that cannot be asked", std::nullopt, true, 0, false},
        {"a silent service", std::nullopt, false, DeviceIdProviderPlayStoreAttribution::ATTRIBUTION_TIMEOUT, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A folder for each row, so an installation id written by one row cannot be found by the
        // next.
        testing_support::TempDir folder;
        LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(folder.path())));
        auto installation = std::make_shared<DeviceIdProviderInstallation>();
        auto provider = std::make_shared<DeviceIdProviderPlayStoreAttribution>(
            installation, [&](std::function<void(const std::string&)> answer) {
                // The exception is thrown inside the provider's own request; it has to end in the
                // fallback and not escape from id().
                if (row.throws)
                    throw std::runtime_error("no attribution service");
                if (row.answer)
                    answer(*row.answer);
            });
        auto id = watch(provider->id());
        // Pins the time-out to the millisecond: still pending one step before it, then settled
        // once it is reached and the loop has run.
        if (row.waitMs > 0) {
            loop.advance(row.waitMs - 1);
            EXPECT_FALSE(id->settled());
            loop.advance(1);
        }
        loop.flush();
        ASSERT_TRUE(id->value);
        if (row.usable) {
            EXPECT_EQ(*id->value, *row.answer);
        } else {
            // A well-formed id is not enough: it must be the one the fallback itself hands out,
            // not a second one generated on the way.
            auto own = watch(installation->id());
            loop.flush();
            EXPECT_TRUE(isUuidV4(*id->value)) << id->value->dump();
            EXPECT_EQ(own->value, id->value);
        }
    }
}

TEST_F(DeviceIDProviderTest, TheIdIsAskedOnceAndItsPromiseShared) {
    int asked = 0;
    auto provider = std::make_shared<DeviceIdProviderPlayStoreAttribution>(
        std::make_shared<DeviceIdProviderInstallation>(),
        [&](std::function<void(const std::string&)> answer) { ++asked, answer("adid-1"); });
    // Compares the promises themselves, not their values. With this line, the next and the watch
    // after it, id() is called four times, yet the service is asked once.
    EXPECT_TRUE(provider->id() == provider->id());
    EXPECT_TRUE(provider->id() == provider->promise());
    auto id = watch(provider->id());
    loop.flush();
    EXPECT_EQ(id->value, Value("adid-1"));
    EXPECT_EQ(asked, 1);

    // Without a fallback a silent extension fails with the time-out, and the failure stays.
    native->scriptAdvertisingId(std::nullopt);
    // With no fallback there is nothing to turn to, so the time-out becomes the result. Calling
    // id() afterwards returns the same rejected promise and sends no second request.
    DeviceIdProviderAdvertisingId silent(nullptr, native);
    const auto first = silent.id();
    loop.advance(DeviceIDProvider::DEFAULT_TIMEOUT);
    auto failed = watch(silent.id());
    loop.flush();
    EXPECT_TRUE(first == silent.id());
    ASSERT_TRUE(failed->reason);
    EXPECT_EQ(failed->reason->message(), "Promise timed out.");
    EXPECT_EQ(native->count("requestAdvertisingId"), 1u);
}

TEST_F(DeviceIDProviderTest, AnInvalidIdWithAFallbackTakesTheFallbacksOwnPromise) {
    auto fallback = std::make_shared<DeviceIdProviderInstallation>();
    // The answer comes after 5 ms, so advancing the loop by exactly 5 is enough to settle both
    // ids.
    native->scriptAdvertisingId("limited", 5);
    DeviceIdProviderAdvertisingId provider(fallback, native);
    auto id = watch(provider.id());
    auto own = watch(fallback->id());
    loop.advance(5);
    ASSERT_TRUE(id->value);
    EXPECT_EQ(id->value, own->value);
    EXPECT_EQ(native->count("requestAdvertisingId"), 1u);
}

TEST_F(DeviceIDProviderTest, ALimitedDeviceKeepsItsInstallationIdAcrossARestart) {
    native->scriptAdvertisingId("limited");
    std::optional<Value> before;
    {
        // The scope ends the first device before the restart, so the second run can learn the id
        // only from the folder.
        DeviceAPIPlayStore device(native, "com.orvane.game");
        auto id = watch(device.getDeviceId());
        loop.flush();
        ASSERT_TRUE(id->value);
        EXPECT_TRUE(isUuidV4(*id->value));
        before = *id->value;
    }
    EXPECT_TRUE(std::filesystem::exists(rt::AppStorage(data.path()).pathOf("com.orvane.game.installation.json")));

    restart();
    native = std::make_shared<rt::ScriptedDevice>();
    native->setAdvertisingIdAvailable(false);
    DeviceAPIPlayStore device(native, "com.orvane.game");
    auto again = watch(device.getDeviceId());
    // In this run no answer arrives, so the id appears only when the time-out has passed. It must
    // equal the one from the first run, where the answer was "limited".
    loop.advance(DeviceIDProvider::DEFAULT_TIMEOUT);
    EXPECT_EQ(again->value, before);

    // The attribution provider that replaces the device's own agrees on the id.
    device.idProvider = std::make_shared<DeviceIdProviderPlayStoreAttribution>(
        device.installationId(), [](std::function<void(const std::string&)> answer) { answer("limited"); });
    auto replaced = watch(device.getDeviceId());
    loop.flush();
    EXPECT_EQ(replaced->value, before);
}

TEST_F(DeviceIDProviderTest, SeparateInstallationsHaveTheirOwnIds) {
    std::vector<Value> ids;
    for (int i = 0; i < 3; ++i) {
        testing_support::TempDir folder;
        // Each provider gets a record on a store of its own folder, bypassing the shared store
        // that would give all three the same id.
        DeviceIdProviderInstallation provider(
            std::make_shared<LocalData>(DeviceIdProviderInstallation::RECORD_NAME,
                                        std::make_shared<rt::SharedRecordStore>(rt::AppStorage(folder.path()))));
        auto id = watch(provider.id());
        loop.flush();
        ASSERT_TRUE(id->value);
        EXPECT_TRUE(isUuidV4(*id->value));
        // Compares with every earlier id, not just the previous one: three pairs in all.
        for (const auto& other : ids)
            EXPECT_NE(*id->value, other);
        ids.push_back(*id->value);
    }
}

TEST_F(DeviceIDProviderTest, InstallationIdsHaveTheVersionAndVariantBitsWhateverTheDraw) {
    // A draw of all zeros has no 4 in the version place and no 8 to b in the variant place, and
    // all ones would put an f in both, so the form matches only if makeId() sets those bits
    // itself.
    for (std::uint64_t bits : {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{0x0123456789abcdef}}) {
        const std::string id = DeviceIdProviderInstallation::makeId([bits] { return bits; });
        EXPECT_TRUE(isUuidV4(Value(id))) << id;
    }
}

} // namespace
