// Test double of the social-login extension: a session set by the test, scripted outcomes for the
// login, permission requests and dialogs (delivered as loop events), calls that can be made to
// fail, and a record of every call and its arguments.
#pragma once

#include "runtime/native/SocialLogin.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rt {

class ScriptedSocialLogin : public SocialLogin {
public:
    // What the next openSession does: its events in order; an Opened event first makes `token` the
    // session's token.
    struct LoginScript {
        std::vector<SessionEvent> events;
        AccessToken token;
    };
    struct RequestDialog {
        std::vector<std::string> to;
        std::string message;
        std::string data;
    };

    explicit ScriptedSocialLogin(bool supported = true) : supported_(supported) {}

    bool isSupported() override;
    void initialize(const std::string& appId) override;
    bool isSessionOpen() override;
    std::optional<AccessToken> accessToken() override;
    void openSession(const std::vector<std::string>& readPermissions) override;
    void closeSession() override;
    void requestPermissions(const std::vector<std::string>& permissions) override;
    void showRequestDialog(const std::vector<std::string>& to, const std::string& message,
                           const std::string& data) override;
    bool canShareLink() override;
    void showShareDialog(const LinkContent& content) override;

    // An open session, as one left by an earlier run; nothing closes it.
    void setSession(std::optional<AccessToken> token) { session_ = std::move(token); }
    // Each call of the kind takes the next script; without one the player cancels.
    void scriptLogin(LoginScript script) { logins_.push_back(std::move(script)); }
    // A completed request first grants `grant` to the session's token.
    void scriptPermissions(Outcome outcome, std::set<std::string> grant = {});
    void scriptRequest(Outcome outcome) { requests_.push_back(std::move(outcome)); }
    void scriptShare(Outcome outcome) { shares_.push_back(std::move(outcome)); }
    void setCanShareLink(bool can) { canShare_ = can; }
    // The named call throws from now on.
    void failOn(std::string call) { failing_.insert(std::move(call)); }

    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t count(const std::string& call) const;
    const std::string& appId() const { return appId_; }
    const std::vector<std::string>& lastReadPermissions() const { return readPermissions_; }
    const std::vector<std::string>& lastRequestedPermissions() const { return requestedPermissions_; }
    const RequestDialog& lastRequest() const { return lastRequest_; }
    const LinkContent& lastShare() const { return lastShare_; }

private:
    void record(const char* call);
    // The outcome after the current loop's zero-delay work.
    void later(std::function<void()> step);

    struct PermissionScript {
        Outcome outcome;
        std::set<std::string> grant;
    };

    bool supported_;
    bool canShare_ = true;
    std::optional<AccessToken> session_;
    std::deque<LoginScript> logins_;
    std::deque<PermissionScript> permissions_;
    std::deque<Outcome> requests_;
    std::deque<Outcome> shares_;
    std::set<std::string, std::less<>> failing_;
    std::vector<std::string> calls_;
    std::string appId_;
    std::vector<std::string> readPermissions_;
    std::vector<std::string> requestedPermissions_;
    RequestDialog lastRequest_;
    LinkContent lastShare_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
