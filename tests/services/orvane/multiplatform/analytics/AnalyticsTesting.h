// Shared by the analytics tests: a provider that writes every generic event it gets into a journal
// shared with other providers, and a fixture whose records live in a temporary store that outlives
// each hub, so a new hub on it is a reboot.
#pragma once

#include "common/TempDir.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "orvane/utils/LocalData.h"
#include "runtime/store/SharedRecordStore.h"
#include "services/ServicesTesting.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace analytics_testing {

using Journal = std::vector<std::string>;

class RecordingService : public orvane::AnalyticsService {
public:
    RecordingService(std::string name, std::shared_ptr<Journal> journal)
        : name_(std::move(name)), journal_(std::move(journal)) {}

    // Entries read "name:category/name", with " " + data when there is some.
    void trackEvent(const std::string& category, const std::string& event, const orvane::Value& data) override {
        if (throws)
            throw std::runtime_error(name_ + " is down");
        journal_->push_back(name_ + ":" + category + "/" + event + (data.is_null() ? "" : " " + data.dump()));
    }
    void dispose() override {
        disposed = true;
        if (throws)
            throw std::runtime_error(name_ + " cannot let go");
    }

    bool throws = false;
    bool disposed = false;

private:
    std::string name_;
    std::shared_ptr<Journal> journal_;
};

class AnalyticsTest : public services_testing::ServicesTest {
protected:
    // The facade's other services open their records in the same store.
    AnalyticsTest() { orvane::LocalData::setSharedStore(store); }
    ~AnalyticsTest() override { orvane::LocalData::setSharedStore(nullptr); }

    std::shared_ptr<orvane::LocalData> record(const std::string& name) {
        return std::make_shared<orvane::LocalData>(name, store);
    }
    // A hub on this test's store, as a boot builds it.
    std::shared_ptr<orvane::AnalyticsAPI> hub() {
        return std::make_shared<orvane::AnalyticsAPI>(record(orvane::AnalyticsAPI::RECORD));
    }
    // What the store keeps of the hub's counters.
    orvane::Value counters() { return record(orvane::AnalyticsAPI::RECORD)->data(); }

    testing_support::TempDir dir;
    std::shared_ptr<rt::SharedRecordStore> store = std::make_shared<rt::SharedRecordStore>(rt::AppStorage(dir.path()));
};

} // namespace analytics_testing
