// The push and local notification service of the facade's `push` slot. This base is the harmless
// default: nothing is available, registration rejects and local notifications are ignored.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/promise/Promise.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

class PushAPI : public ExternalBaseAPI {
public:
    // The token the test push service registers with; never sent to a server.
    static constexpr const char* PLACEHOLDER_TOKEN = "TESTING_TOKEN";

    // The player need not approve before notifications are used.
    virtual bool isApprovalRequired() const { return false; }
    virtual bool isAvailable() const { return false; }
    // The game may offer its own switch for notifications.
    virtual bool canBeDisabledInApp() const { return true; }
    virtual std::optional<std::string> token() const { return std::nullopt; }

    // Resolves with the device token.
    virtual Promise<std::string> registerPush();
    // Logs the data and dispatches signalPush with it; a listener's error is logged, not thrown.
    virtual void handlePushData(const Value& data);

    virtual void cancelLocalNotification(std::int32_t notificationId);
    virtual void cancelAllLocalNotifications();
    virtual void sendLocalNotification(std::int32_t notificationId, const std::string& title,
                                       const std::string& message, std::int32_t milliseconds);

    // The data object of each push that arrives, as the push service delivered it.
    rt::Signal<const Value&> signalPush;

    // Removes every listener of signalPush.
    void dispose() override;

protected:
    Log& log() const override;
};

} // namespace orvane
