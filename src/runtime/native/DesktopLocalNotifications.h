// Local notifications on a Linux desktop: a loop timer per id shows the notification through the
// desktop's notification daemon (libnotify), and the pending ones are kept in a file in app storage,
// so that a later start arms again those still in the future.
#pragma once

#include "runtime/loop/Loop.h"
#include "runtime/native/LocalNotifications.h"
#include "runtime/store/AppStorage.h"

#include <functional>
#include <map>
#include <string>

namespace rt {

class DesktopLocalNotifications : public LocalNotifications {
public:
    // Shows one notification; false when it could not be shown.
    using Presenter = std::function<bool(const std::string& title, const std::string& body)>;

    static constexpr const char* RECORD_FILE = "notifications.json";

    // Reads the record and arms again what is still to come; a record that cannot be read counts
    // as empty (lastError() tells why) and is replaced at the next change.
    explicit DesktopLocalNotifications(AppStorage storage, Presenter presenter = libnotifyPresenter("Orvane"),
                                       std::string file = RECORD_FILE);
    ~DesktopLocalNotifications() override;

    bool isSupported() override { return true; }
    void setupChannel(const std::string& id, const std::string& name) override;
    void registerForNotifications() override {}
    void schedule(const Notification& notification) override;
    void cancel(int id) override;
    void cancelAll() override;

    // Shows through libnotify under appName; false without a notification daemon.
    static Presenter libnotifyPresenter(std::string appName);

    std::size_t pendingCount() const { return pending_.size(); }
    const std::string& lastError() const { return lastError_; }

private:
    struct Pending {
        double atMs = 0; // wall clock, ms since the epoch
        std::string title;
        std::string body;
        TimerId timer = 0;
    };

    void load();
    void save();
    void arm(int id, Pending& pending, double delayMs);
    void fire(int id);

    // Timers run on the loop that was current at construction.
    Loop& loop_;
    AppStorage storage_;
    Presenter presenter_;
    std::string file_;
    std::map<int, Pending> pending_;
    std::string lastError_;
};

} // namespace rt
