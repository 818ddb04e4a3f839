// A push service that fakes a registration: it resolves at once with TEST_TOKEN and only logs
// local notifications. Nothing is available otherwise.
#pragma once

#include "orvane/multiplatform/push/PushAPI.h"

namespace orvane {

class PushAPITest : public PushAPI {
public:
    static constexpr const char* TEST_TOKEN = PushAPI::PLACEHOLDER_TOKEN;

    Promise<std::string> registerPush() override;
    void sendLocalNotification(std::int32_t notificationId, const std::string& title, const std::string& message,
                               std::int32_t milliseconds) override;
    void cancelLocalNotification(std::int32_t notificationId) override;

protected:
    Log& log() const override;
};

} // namespace orvane
