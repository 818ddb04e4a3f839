// Test double of the local-notification extension: what is scheduled by id, calls that can be made
// to fail, and a record of every call.
#pragma once

#include "runtime/native/LocalNotifications.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rt {

class ScriptedLocalNotifications : public LocalNotifications {
public:
    explicit ScriptedLocalNotifications(bool supported = true) : supported_(supported) {}

    bool isSupported() override;
    void setupChannel(const std::string& id, const std::string& name) override;
    void registerForNotifications() override;
    void schedule(const Notification& notification) override;
    void cancel(int id) override;
    void cancelAll() override;

    // The named call throws from now on.
    void failOn(std::string call) { failing_.insert(std::move(call)); }

    const std::vector<std::string>& calls() const { return calls_; }
    const std::map<int, Notification>& scheduled() const { return scheduled_; }
    const std::string& channelId() const { return channelId_; }
    const std::string& channelName() const { return channelName_; }

private:
    void record(std::string call);

    bool supported_;
    std::set<std::string> failing_;
    std::vector<std::string> calls_;
    std::map<int, Notification> scheduled_;
    std::string channelId_;
    std::string channelName_;
};

} // namespace rt
