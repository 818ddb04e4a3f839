// The local-notification extension: notifications the game schedules on the device itself, one per
// id (a new one replaces the old), shown after a delay even when the game no longer runs. This base
// is "not available"; DesktopLocalNotifications works while the program runs.
#pragma once

#include <memory>
#include <string>

namespace rt {

class LocalNotifications {
public:
    struct Notification {
        int id = 0;
        double delaySeconds = 0; // from now
        std::string title;
        std::string body;
    };

    LocalNotifications() = default;
    virtual ~LocalNotifications() = default;
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    virtual bool isSupported() { return false; }
    // The platform's grouping of notifications, shown to the player in the device's settings.
    virtual void setupChannel(const std::string& /*id*/, const std::string& /*name*/) {}
    // Asks the platform to let the app post notifications.
    virtual void registerForNotifications() {}
    virtual void schedule(const Notification& /*notification*/) {}
    virtual void cancel(int /*id*/) {}
    virtual void cancelAll() {}

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<LocalNotifications> shared();
    static void setShared(std::shared_ptr<LocalNotifications> notifications);
};

} // namespace rt
