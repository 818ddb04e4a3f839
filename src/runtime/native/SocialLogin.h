// The social-login extension: the network's session and access token, permission requests, the
// app-request and link-share dialogs, each outcome a loop event. This base is "not available".
#pragma once

#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rt {

class SocialLogin {
public:
    struct AccessToken {
        std::string token;
        double expiryMs = 0; // ms since the epoch; 0 or less when the network gave none
        std::string userId;
        std::set<std::string> granted;
    };
    struct SessionEvent {
        enum class Kind { Opened, ProfileInfo, OpenError, LoginDisabled, Cancelled };
        Kind kind = Kind::Opened;
        std::string message; // the error text of OpenError
        std::string name;    // the user's name of ProfileInfo
    };
    // The outcome of a permission request or of a dialog.
    struct Outcome {
        enum class Kind { Completed, Cancelled, Error };
        Kind kind = Kind::Completed;
        std::string message;               // the error text of Error
        std::optional<std::string> postId; // what a completed share reports, when anything
    };
    struct LinkContent {
        std::optional<std::string> url;
        std::optional<std::string> ref;
        std::vector<std::string> peopleIds;
    };

    SocialLogin() = default;
    virtual ~SocialLogin() = default;
    SocialLogin(const SocialLogin&) = delete;
    SocialLogin& operator=(const SocialLogin&) = delete;

    virtual bool isSupported() { return false; }
    virtual void initialize(const std::string& /*appId*/) {}

    virtual bool isSessionOpen() { return false; }
    // The current session's token; nothing without a session.
    virtual std::optional<AccessToken> accessToken() { return std::nullopt; }
    // Shows the login when needed; the outcome arrives through the session listeners.
    virtual void openSession(const std::vector<std::string>& /*readPermissions*/) {}
    virtual void closeSession() {}
    // The outcome arrives through the permission listeners.
    virtual void requestPermissions(const std::vector<std::string>& /*permissions*/) {}
    // The outcome arrives through the request listeners.
    virtual void showRequestDialog(const std::vector<std::string>& /*to*/, const std::string& /*message*/,
                                   const std::string& /*data*/) {}
    virtual bool canShareLink() { return false; }
    // The outcome arrives through the share listeners.
    virtual void showShareDialog(const LinkContent& /*content*/) {}

    SlotId addSessionListener(std::function<void(const SessionEvent&)> listener) {
        return session_.add(std::move(listener));
    }
    void removeSessionListener(SlotId id) { session_.remove(id); }
    SlotId addPermissionListener(std::function<void(const Outcome&)> listener) {
        return permission_.add(std::move(listener));
    }
    void removePermissionListener(SlotId id) { permission_.remove(id); }
    SlotId addRequestListener(std::function<void(const Outcome&)> listener) {
        return request_.add(std::move(listener));
    }
    void removeRequestListener(SlotId id) { request_.remove(id); }
    SlotId addShareListener(std::function<void(const Outcome&)> listener) { return share_.add(std::move(listener)); }
    void removeShareListener(SlotId id) { share_.remove(id); }

    // Listeners of every kind still registered.
    std::size_t listenerCount() const {
        return session_.numListeners() + permission_.numListeners() + request_.numListeners() + share_.numListeners();
    }

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<SocialLogin> shared();
    static void setShared(std::shared_ptr<SocialLogin> login);

protected:
    // Stand-ins call these from a loop event.
    void dispatchSession(const SessionEvent& event) { session_.dispatch(event); }
    void dispatchPermission(const Outcome& outcome) { permission_.dispatch(outcome); }
    void dispatchRequest(const Outcome& outcome) { request_.dispatch(outcome); }
    void dispatchShare(const Outcome& outcome) { share_.dispatch(outcome); }

private:
    Signal<const SessionEvent&> session_;
    Signal<const Outcome&> permission_;
    Signal<const Outcome&> request_;
    Signal<const Outcome&> share_;
};

} // namespace rt
