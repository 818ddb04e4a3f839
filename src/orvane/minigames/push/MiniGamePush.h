// Local notifications by type and the device's push registration. A type's position in `types` is
// its notification id, so each type has at most one pending notification; a type such as "r1d"
// (r, a count and m, h or d) is a reminder scheduled that long after every start. The device's
// token goes to the server once per change: the last one it acknowledged is kept in the record
// "push".
#pragma once

#include "orvane/minigames/seams/IMiniGamePush.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class MiniGamePush : public IMiniGamePush {
public:
    static constexpr const char* RECORD = "push";

    explicit MiniGamePush(MiniGame* game);

    std::vector<std::string> types;
    // Nothing is scheduled until the player approved through request().
    bool enableDelayedApproval = false;

    void start() override;
    void test() override;
    // Schedules the type's notification after the delay (ms); rejects "push.disabled" when the
    // player switched notifications off, "cancelled" while approval is pending.
    Promise<bool> send(const std::string& type, std::int64_t milliseconds = 0, const Value& data = nullptr);
    void cancel(const std::string& type);
    void cancelAll();
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    // The permission request; "cancelled" when the player declines.
    Promise<bool> request();
    // One registration per run, shared by every caller.
    Promise<bool> registerPush();
    bool isRegistered() const;
    bool approved() const { return approved_; }
    std::optional<std::string> getTitle(const std::string& type, const Value& data = nullptr) const;
    std::optional<std::string> getMessage(const std::string& type, const Value& data = nullptr) const;

    // The delay of a reminder type in ms; none for any other type or a count of 0.
    static std::optional<std::int64_t> retentionDelay(const std::string& type);

protected:
    void update();
    void retention();
    Promise<bool> requestAccepted();
    void requestDeclined();
    void onEnabled();
    void onDisabled();
    Promise<bool> updateToken(const std::string& token);
    void onReceivePushNotification(const Value& message);
    std::optional<std::string> t(const std::string& key, const Value& data) const;

private:
    // send, with registered saying whether the registration had settled when the caller decided;
    // otherwise the notification waits on registerPush, which after a failure refuses.
    Promise<bool> sendAfter(bool registered, const std::string& type, std::int64_t milliseconds, const Value& data);
    void schedule(const std::string& type, std::int64_t milliseconds, const Value& data);
    int idOf(const std::string& type) const;
    std::string sentToken() const;

    bool approved_ = false;
    std::optional<Promise<bool>> registrating_;
    std::optional<std::string> token_;
};

} // namespace orvane
