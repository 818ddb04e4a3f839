// Test double of the push-notification extension: an authorisation and token set by the test,
// scripted answers to the permission prompt and to registrations (delivered as loop events),
// pushes fired on demand, calls that can be made to fail, and a record of every call.
#pragma once

#include "runtime/native/PushNotifications.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rt {

class ScriptedPushNotifications : public PushNotifications {
public:
    explicit ScriptedPushNotifications(bool supported = true) : supported_(supported) {}

    bool isSupported() override;
    void setup(const Service& service) override;
    Authorisation authorisation() override;
    void requestAuthorisation() override;
    std::optional<std::string> token() override;
    void registerForPush() override;

    void setAuthorisation(Authorisation now) { authorisation_ = now; }
    void setToken(std::optional<std::string> token) { token_ = std::move(token); }
    // The player's answer to the next prompt; without one the prompt stays open.
    void scriptPrompt(Authorisation answer) { prompts_.push_back(answer); }
    // The events the next registration sends, in order; Succeeded and TokenChanged also set the token.
    void scriptRegistration(std::vector<RegistrationEvent> events) { registrations_.push_back(std::move(events)); }
    // Fires a push now, as the extension would from a loop event.
    void firePush(const PushEvent& event) { dispatchPush(event); }
    // Sends a registration event now, outside any registration.
    void fireRegistration(const RegistrationEvent& event);
    // The named call throws from now on.
    void failOn(std::string call) { failing_.insert(std::move(call)); }

    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t count(const std::string& call) const;
    const Service& service() const { return service_; }

private:
    void record(const char* call);
    void later(std::function<void()> step);

    bool supported_;
    Authorisation authorisation_ = Authorisation::NotDetermined;
    std::optional<std::string> token_;
    std::deque<Authorisation> prompts_;
    std::deque<std::vector<RegistrationEvent>> registrations_;
    std::set<std::string> failing_;
    std::vector<std::string> calls_;
    Service service_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
