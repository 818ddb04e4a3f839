// The source of the device id that the device service asks: one query per provider, bounded by a
// time-out, checked, and handed to a fallback provider when the answer is unusable.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/promise/Deferred.h"
#include "orvane/utils/Value.h"

#include <memory>

namespace orvane {

class DeviceIDProvider {
public:
    static constexpr unsigned DEFAULT_TIMEOUT = 30000;

    // Answers none at once; starts its query now.
    explicit DeviceIDProvider(std::shared_ptr<DeviceIDProvider> fallback = nullptr);
    virtual ~DeviceIDProvider();
    DeviceIDProvider(const DeviceIDProvider&) = delete;
    DeviceIDProvider& operator=(const DeviceIDProvider&) = delete;

    // The longest wait for the source in milliseconds; 0 waits for ever.
    unsigned timeout = DEFAULT_TIMEOUT;
    // Asked when this provider's source fails or gives an unusable id.
    std::shared_ptr<DeviceIDProvider> fallback;

    // The device id (a text, or null when the source has none), the same promise on every call.
    // Asked once: a failure or an invalid id stays for the provider's lifetime.
    Promise<Value> id();
    // The cached promise; not valid before the first id().
    const Promise<Value>& promise() const { return promise_; }

protected:
    // For subclasses, which start the query at the end of their own constructor.
    struct StartLater {};
    DeviceIDProvider(std::shared_ptr<DeviceIDProvider> fallback, unsigned timeout, StartLater);

    // Asks the source once.
    virtual Promise<Value> getId();
    virtual bool isValidId(const Value& id) const;
    virtual Log& log() const;

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    Promise<Value> promise_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
