#include "runtime/native/DesktopLocalNotifications.h"

#include <libnotify/notify.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace rt {

namespace {

double wallNowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

DesktopLocalNotifications::DesktopLocalNotifications(AppStorage storage, Presenter presenter, std::string file)
    : loop_(Loop::current()), storage_(std::move(storage)), presenter_(std::move(presenter)), file_(std::move(file)) {
    AppStorage::checkName(file_);
    load();
}

DesktopLocalNotifications::~DesktopLocalNotifications() {
    for (auto& [id, pending] : pending_)
        loop_.clearTimer(pending.timer);
}

void DesktopLocalNotifications::load() {
    std::optional<std::string> bytes;
    try {
        bytes = storage_.read(file_);
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return;
    }
    if (!bytes)
        return;
    const auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("notifications") ||
        !json["notifications"].is_array()) {
        lastError_ = std::string(file_) + ": not a notification record";
        return;
    }
    const double now = wallNowMs();
    bool dropped = false;
    for (const auto& entry : json["notifications"]) {
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_number_integer() ||
            !entry.value("at", nlohmann::json()).is_number()) {
            dropped = true;
            continue;
        }
        const int id = entry["id"].get<int>();
        const double at = entry["at"].get<double>();
        if (at <= now) {
            // Its time passed while the program was not running; the desktop has no one to show it.
            dropped = true;
            continue;
        }
        Pending pending{at, entry.value("title", std::string()), entry.value("body", std::string()), 0};
        Pending& kept = pending_[id] = std::move(pending);
        arm(id, kept, at - now);
    }
    if (dropped)
        save();
}

void DesktopLocalNotifications::save() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, pending] : pending_)
        list.push_back({{"id", id}, {"at", pending.atMs}, {"title", pending.title}, {"body", pending.body}});
    try {
        storage_.write(file_, nlohmann::json{{"notifications", std::move(list)}}.dump());
        lastError_.clear();
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
}

void DesktopLocalNotifications::arm(int id, Pending& pending, double delayMs) {
    pending.timer = loop_.setTimeout(std::max(0.0, delayMs), [this, id] { fire(id); });
}

void DesktopLocalNotifications::fire(int id) {
    auto it = pending_.find(id);
    if (it == pending_.end())
        return;
    const std::string title = std::move(it->second.title);
    const std::string body = std::move(it->second.body);
    pending_.erase(it);
    save();
    if (presenter_)
        presenter_(title, body);
}

void DesktopLocalNotifications::setupChannel(const std::string& /*id*/, const std::string& /*name*/) {
    // The desktop has one list of notifications per app; there is nothing to group.
}

void DesktopLocalNotifications::schedule(const Notification& notification) {
    auto it = pending_.find(notification.id);
    if (it != pending_.end())
        loop_.clearTimer(it->second.timer);
    const double delayMs = std::max(0.0, notification.delaySeconds * 1000.0);
    Pending& pending = pending_[notification.id] =
        Pending{wallNowMs() + delayMs, notification.title, notification.body, 0};
    arm(notification.id, pending, delayMs);
    save();
}

void DesktopLocalNotifications::cancel(int id) {
    auto it = pending_.find(id);
    if (it == pending_.end())
        return;
    loop_.clearTimer(it->second.timer);
    pending_.erase(it);
    save();
}

void DesktopLocalNotifications::cancelAll() {
    for (auto& [id, pending] : pending_)
        loop_.clearTimer(pending.timer);
    pending_.clear();
    save();
}

DesktopLocalNotifications::Presenter DesktopLocalNotifications::libnotifyPresenter(std::string appName) {
    return [appName = std::move(appName)](const std::string& title, const std::string& body) {
        if (!notify_is_initted() && !notify_init(appName.c_str()))
            return false;
        NotifyNotification* shown = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        if (!shown)
            return false;
        GError* error = nullptr;
        const bool ok = notify_notification_show(shown, &error) != FALSE;
        if (error)
            g_error_free(error);
        g_object_unref(G_OBJECT(shown));
        return ok;
    };
}

} // namespace rt
