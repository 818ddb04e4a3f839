// Shared by the tests of the facade's smaller services: a facade whose analytics only records,
// whose device draws its dialogs into a recording double, records in a temporary store that
// outlives each service (so a new service on it is a reboot), and a manual wall clock.
#pragma once

#include "common/SourceRoot.h"
#include "common/TempDir.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/store/SharedRecordStore.h"
#include "services/ServicesTesting.h"
#include "services/orvane/multiplatform/device/RecordingDialogs.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace facade_testing {

class RecordingAnalytics : public orvane::AnalyticsAPI {
public:
    // Entries read "category/name", with " " + data when there is some.
    void event(const std::string& category, const std::string& name, const orvane::Value& data) override {
        events.push_back(category + "/" + name + (data.is_null() ? "" : " " + data.dump()));
    }
    std::size_t count(const std::string& entry) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), entry));
    }
    std::vector<std::string> events;
};

class FacadeTest : public services_testing::ServicesTest {
protected:
    static constexpr double NOW = 1700000000000.0;

    FacadeTest() {
        orvane::TimeUtils::setNow(NOW);
        orvane::LocalData::setSharedStore(store);
        external.setAnalytics(analytics);
        external.device()->setDialogs(dialogs);
    }
    ~FacadeTest() override {
        external.dispose();
        orvane::LocalData::setSharedStore(nullptr);
        orvane::TimeUtils::useSystemClock();
    }

    // The record as the store holds it once pending saves are written.
    orvane::Value stored(const std::string& name) {
        loop.advance(orvane::LocalData::SAVE_DELAY);
        return orvane::LocalData(name, store).data();
    }
    void storeRecord(const std::string& name, const orvane::Value& data) {
        orvane::LocalData record(name, store);
        record.data() = data;
        record.save(false);
    }
    // A small file of tests/fixtures/devserver.
    static std::string devserverFixture(const std::string& name) {
        std::ifstream in(testsupport::fixturesRoot() / "devserver" / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempDir dir;
    std::shared_ptr<rt::SharedRecordStore> store = std::make_shared<rt::SharedRecordStore>(rt::AppStorage(dir.path()));
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<device_testing::RecordingDialogs> dialogs = std::make_shared<device_testing::RecordingDialogs>();
    orvane::ExternalAPI external;
};

} // namespace facade_testing
