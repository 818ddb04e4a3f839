/*
 * Keeps a hub's record and, under one key, a marker for the request or show in progress. The
 * marker is set when the work starts and nulled when it ends or the device deactivates, so one
 * found at the next start means the run stopped in between. takeLeftBehind has to come before a
 * run's first setBusy, which overwrites the old marker.
 */
#include "orvane/multiplatform/ProviderHubRecord.h"

#include "orvane/multiplatform/device/DeviceAPI.h"

namespace orvane {

namespace {

constexpr const char* BUSY = "busy";

} // namespace

ProviderHubRecord::ProviderHubRecord(const std::string& name, std::shared_ptr<LocalData> shared)
    : shared_(std::move(shared)) {
    // With no store shared_ stays null: data() then works on memory_ and save does nothing.
    if (!shared_ && LocalData::sharedStore())
        shared_ = std::make_shared<LocalData>(name);
}

ProviderHubRecord::~ProviderHubRecord() {
    stopListening();
}

double ProviderHubRecord::number(const char* key, double fallback) const {
    const Value& record = data();
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<double>() : fallback;
}

void ProviderHubRecord::save(bool now) {
    if (shared_)
        shared_->save(!now);
}

void ProviderHubRecord::setBusy(const char* type, const std::optional<std::string>& placement, const Value& name) {
    data()[BUSY] = Value{{"type", type}, {"placement", placement ? Value(*placement) : Value()}, {"name", name}};
    save(true);
}

void ProviderHubRecord::clearBusy() {
    data()[BUSY] = nullptr;
    save(true);
}

std::optional<ProviderHubRecord::Busy> ProviderHubRecord::takeLeftBehind() {
    const auto found = data().find(BUSY);
    if (found == data().end() || found->is_null())
        return std::nullopt;
    Busy busy;
    busy.entry = *found;
    if (busy.entry.is_object()) {
        if (const auto type = busy.entry.find("type"); type != busy.entry.end() && type->is_string())
            busy.type = type->get<std::string>();
        if (const auto placement = busy.entry.find("placement");
            placement != busy.entry.end() && placement->is_string())
            busy.placement = placement->get<std::string>();
    }
    // Comes after the copy into busy, because it overwrites the entry that found points at.
    clearBusy();
    return busy;
}

void ProviderHubRecord::clearBusyOnDeactivation(const std::shared_ptr<DeviceAPI>& device) {
    // Leaves the earlier device first, so repeated calls keep at most one slot connected.
    stopListening();
    if (!device)
        return;
    device_ = device;
    deactivation_ = device->signalDeactivated.add([this] { clearBusy(); });
}

void ProviderHubRecord::stopListening() {
    if (auto device = device_.lock())
        device->signalDeactivated.remove(deactivation_);
    device_.reset();
    deactivation_ = 0;
}

} // namespace orvane
