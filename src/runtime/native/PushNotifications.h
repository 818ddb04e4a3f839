// The push-notification extension: the player's authorisation, registration with the platform's
// push service and its device token, and the pushes that arrive, each outcome a loop event.
// This base is "not available", which is also what the desktop has.
#pragma once

#include "runtime/signal/Signal.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {

class PushNotifications {
public:
    enum class Authorisation { NotDetermined, Authorised, Denied };
    // What the service registers with: its name, the sender id and the notification channel.
    struct Service {
        std::string name;
        std::string senderId;
        std::string channelId;
        std::string channelName;
    };
    struct RegistrationEvent {
        enum class Kind { Registering, Succeeded, TokenChanged, Failed, Error };
        Kind kind = Kind::Registering;
        std::string token;   // of Succeeded and TokenChanged
        std::string message; // of Failed and Error
    };
    struct PushEvent {
        enum class Kind { Received, Selected };
        Kind kind = Kind::Received;
        std::string applicationState; // "active", "inactive" or "background"
        bool startedApp = false;
        nlohmann::ordered_json payload;
    };

    PushNotifications() = default;
    virtual ~PushNotifications() = default;
    PushNotifications(const PushNotifications&) = delete;
    PushNotifications& operator=(const PushNotifications&) = delete;

    virtual bool isSupported() { return false; }
    virtual void setup(const Service& /*service*/) {}
    virtual Authorisation authorisation() { return Authorisation::Denied; }
    // Shows the system's permission prompt; the answer arrives through the authorisation listeners.
    virtual void requestAuthorisation() {}
    // The token the platform holds now, perhaps from an earlier run.
    virtual std::optional<std::string> token() { return std::nullopt; }
    // The outcome arrives through the registration listeners.
    virtual void registerForPush() {}

    SlotId addAuthorisationListener(std::function<void(Authorisation)> listener) {
        return authorisation_.add(std::move(listener));
    }
    void removeAuthorisationListener(SlotId id) { authorisation_.remove(id); }
    SlotId addRegistrationListener(std::function<void(const RegistrationEvent&)> listener) {
        return registration_.add(std::move(listener));
    }
    void removeRegistrationListener(SlotId id) { registration_.remove(id); }
    SlotId addPushListener(std::function<void(const PushEvent&)> listener) { return push_.add(std::move(listener)); }
    void removePushListener(SlotId id) { push_.remove(id); }

    std::size_t listenerCount() const {
        return authorisation_.numListeners() + registration_.numListeners() + push_.numListeners();
    }

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<PushNotifications> shared();
    static void setShared(std::shared_ptr<PushNotifications> push);

protected:
    // Stand-ins call these from a loop event.
    void dispatchAuthorisation(Authorisation now) { authorisation_.dispatch(now); }
    void dispatchRegistration(const RegistrationEvent& event) { registration_.dispatch(event); }
    void dispatchPush(const PushEvent& event) { push_.dispatch(event); }

private:
    Signal<Authorisation> authorisation_;
    Signal<const RegistrationEvent&> registration_;
    Signal<const PushEvent&> push_;
};

} // namespace rt
