// The push service over the push-notification and local-notification extensions: registration
// with the player's authorisation, the device token, the pushes that arrive, and local
// notifications scheduled and cancelled by id.
#pragma once

#include "orvane/multiplatform/push/PushAPI.h"
#include "runtime/native/LocalNotifications.h"
#include "runtime/native/PushNotifications.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class PushAPIMobile : public PushAPI {
public:
    static constexpr const char* CHANNEL_ID = "default";
    static constexpr const char* CHANNEL_NAME = "Default";
    static constexpr const char* SERVICE = "default";

    // `id` is the push sender id. A failing set-up is logged; the service stays as far as it got.
    explicit PushAPIMobile(std::optional<std::string> id = std::nullopt,
                           std::shared_ptr<rt::PushNotifications> push = rt::PushNotifications::shared(),
                           std::shared_ptr<rt::LocalNotifications> local = rt::LocalNotifications::shared());
    ~PushAPIMobile() override;

    bool isAvailable() const override;
    std::optional<std::string> token() const override;

    // While one is pending, its promise. Rejects "push.registration.rejected" when the player
    // refuses (now or earlier) or the platform refuses, "push.registration.error" on an error.
    Promise<std::string> registerPush() override;

    void sendLocalNotification(std::int32_t notificationId, const std::string& title, const std::string& message,
                               std::int32_t milliseconds) override;
    void cancelLocalNotification(std::int32_t notificationId) override;
    void cancelAllLocalNotifications() override;

    // Also removes the service's listeners from the extensions, so that after a reboot a push
    // reaches only the new service.
    void dispose() override;

    // Sets the local-notification extension up with the one channel; failures are logged.
    static void initLocalNotif(rt::LocalNotifications& local, Log& log);

protected:
    Log& log() const override;

    // The registration in progress or the last one; none before the first registerPush.
    std::optional<Deferred<std::string>> _registerDeferred;

private:
    void onPush(const rt::PushNotifications::PushEvent& event);
    void performRegistration(const Deferred<std::string>& pending);
    void stopAwaiting();
    bool registering() const { return _registerDeferred && !_registerDeferred->promise().completed(); }
    void settle(const Deferred<std::string>& pending, std::optional<std::string> token, const char* reason);

    std::shared_ptr<rt::PushNotifications> push_;
    std::shared_ptr<rt::LocalNotifications> local_;
    std::vector<rt::SlotId> pushListeners_;
    rt::SlotId authorisationListener_ = 0;
    rt::SlotId registrationListener_ = 0;
};

} // namespace orvane
