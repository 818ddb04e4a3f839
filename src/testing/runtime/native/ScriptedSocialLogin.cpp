/*
 * Simulates a social login around one optional session token, which is present exactly while the
 * session counts as open. Each extension call passes through record first, so one scripted to fail
 * throws before it stores arguments or uses up a script. Logins, permission requests and dialogs
 * take their script at the call, or a cancellation if none is queued, and deliver it from a
 * zero-delay timer. The session changes in that timer too, just before the matching event, while
 * closing it takes effect at once.
 */
#include "testing/runtime/native/ScriptedSocialLogin.h"

#include "runtime/loop/Loop.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

void ScriptedSocialLogin::record(const char* call) {
    calls_.emplace_back(call);
    if (failing_.count(call) != 0)
        throw std::runtime_error(std::string(call) + ": scripted failure");
}

std::size_t ScriptedSocialLogin::count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

void ScriptedSocialLogin::later(std::function<void()> step) {
    std::weak_ptr<int> life = life_;
    // The steps capture the object itself, so the life marker must be tested before running one.
    Loop::current().setTimeout(0, [life, step = std::move(step)] {
        if (!life.expired())
            step();
    });
}

bool ScriptedSocialLogin::isSupported() {
    record("isSupported");
    return supported_;
}

void ScriptedSocialLogin::initialize(const std::string& appId) {
    record("initialize");
    appId_ = appId;
}

bool ScriptedSocialLogin::isSessionOpen() {
    record("isSessionOpen");
    return session_.has_value();
}

std::optional<SocialLogin::AccessToken> ScriptedSocialLogin::accessToken() {
    record("accessToken");
    return session_;
}

void ScriptedSocialLogin::openSession(const std::vector<std::string>& readPermissions) {
    record("openSession");
    readPermissions_ = readPermissions;
    LoginScript script;
    if (logins_.empty()) {
        // Without a script the login sends a single Cancelled event and leaves the session alone.
        script.events.push_back({SessionEvent::Kind::Cancelled, {}, {}});
    } else {
        script = std::move(logins_.front());
        logins_.pop_front();
    }
    later([this, script = std::move(script)] {
        for (const SessionEvent& event : script.events) {
            // Set before the dispatch, so a listener can read the token at once. For events
            // Cancelled then Opened, the session is still unchanged during the first.
            if (event.kind == SessionEvent::Kind::Opened)
                session_ = script.token;
            dispatchSession(event);
        }
    });
}

void ScriptedSocialLogin::closeSession() {
    record("closeSession");
    session_.reset();
}

void ScriptedSocialLogin::scriptPermissions(Outcome outcome, std::set<std::string> grant) {
    permissions_.push_back({std::move(outcome), std::move(grant)});
}

void ScriptedSocialLogin::requestPermissions(const std::vector<std::string>& permissions) {
    record("requestPermissions");
    requestedPermissions_ = permissions;
    PermissionScript script{{Outcome::Kind::Cancelled, {}, {}}, {}};
    if (!permissions_.empty()) {
        script = std::move(permissions_.front());
        permissions_.pop_front();
    }
    later([this, script = std::move(script)] {
        // The session is tested when the timer fires: if closeSession ran after the request,
        // nothing is granted, yet the outcome is still sent as Completed.
        if (script.outcome.kind == Outcome::Kind::Completed && session_)
            session_->granted.insert(script.grant.begin(), script.grant.end());
        dispatchPermission(script.outcome);
    });
}

void ScriptedSocialLogin::showRequestDialog(const std::vector<std::string>& to, const std::string& message,
                                            const std::string& data) {
    record("showRequestDialog");
    // The arguments are kept from the moment of the call, so a test can check them before the
    // outcome arrives.
    lastRequest_ = {to, message, data};
    Outcome outcome{Outcome::Kind::Cancelled, {}, {}};
    if (!requests_.empty()) {
        outcome = std::move(requests_.front());
        requests_.pop_front();
    }
    later([this, outcome = std::move(outcome)] { dispatchRequest(outcome); });
}

bool ScriptedSocialLogin::canShareLink() {
    record("canShareLink");
    return canShare_;
}

void ScriptedSocialLogin::showShareDialog(const LinkContent& content) {
    record("showShareDialog");
    lastShare_ = content;
    Outcome outcome{Outcome::Kind::Cancelled, {}, {}};
    if (!shares_.empty()) {
        outcome = std::move(shares_.front());
        shares_.pop_front();
    }
    // The outcome was moved into the step, so scripts queued after this call serve later dialogs
    // only.
    later([this, outcome = std::move(outcome)] { dispatchShare(outcome); });
}

} // namespace rt
