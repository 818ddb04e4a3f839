// The device record of a hub of providers (ads, rewarded videos): in the shared store, or in
// memory where there is none. It holds the busy entry of a request or show in progress, written at
// once both ways, so that an app that dies meanwhile leaves it behind for the next start.
#pragma once

#include "orvane/utils/LocalData.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <optional>
#include <string>

namespace orvane {

class DeviceAPI;

class ProviderHubRecord {
public:
    // What a request or show left behind.
    struct Busy {
        std::string type;
        std::optional<std::string> placement;
        Value entry;
    };

    // The record of that name in the shared store unless one is given.
    ProviderHubRecord(const std::string& name, std::shared_ptr<LocalData> shared);
    ~ProviderHubRecord();
    ProviderHubRecord(const ProviderHubRecord&) = delete;
    ProviderHubRecord& operator=(const ProviderHubRecord&) = delete;

    Value& data() { return shared_ ? shared_->data() : memory_; }
    const Value& data() const { return shared_ ? shared_->data() : memory_; }
    // The stored number, or the fallback when the record holds anything else.
    double number(const char* key, double fallback = 0) const;
    // Asynchronous unless `now`.
    void save(bool now = false);

    void setBusy(const char* type, const std::optional<std::string>& placement, const Value& name);
    void clearBusy();
    // The busy entry the last run left behind, cleared at once; none after a clean end.
    std::optional<Busy> takeLeftBehind();
    // From now on the busy entry is also cleared whenever that device goes to the background.
    void clearBusyOnDeactivation(const std::shared_ptr<DeviceAPI>& device);
    void stopListening();

private:
    std::shared_ptr<LocalData> shared_;
    Value memory_ = Value::object();
    std::weak_ptr<DeviceAPI> device_;
    rt::SlotId deactivation_ = 0;
};

} // namespace orvane
