/*
 * Simulates push permission and registration, with each extension call passing through record
 * first, so a call scripted to fail is logged but neither changes state nor uses up a script.
 * Prompts and registrations take their script at the call and deliver it from a zero-delay timer.
 * That timer does nothing once the object is destroyed.
 */
#include "testing/runtime/native/ScriptedPushNotifications.h"

#include "runtime/loop/Loop.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

void ScriptedPushNotifications::record(const char* call) {
    calls_.emplace_back(call);
    if (failing_.count(call) != 0)
        throw std::runtime_error(std::string(call) + ": scripted failure");
}

std::size_t ScriptedPushNotifications::count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

void ScriptedPushNotifications::later(std::function<void()> step) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(0, [life, step = std::move(step)] {
        if (!life.expired())
            step();
    });
}

bool ScriptedPushNotifications::isSupported() {
    record("isSupported");
    return supported_;
}

void ScriptedPushNotifications::setup(const Service& service) {
    record("setup");
    service_ = service;
}

PushNotifications::Authorisation ScriptedPushNotifications::authorisation() {
    record("authorisation");
    return authorisation_;
}

void ScriptedPushNotifications::requestAuthorisation() {
    record("requestAuthorisation");
    if (prompts_.empty())
        return;
    const Authorisation answer = prompts_.front();
    prompts_.pop_front();
    later([this, answer] {
        // Stored before the dispatch, so a listener that queries the authorisation gets the answer
        // just given.
        authorisation_ = answer;
        dispatchAuthorisation(answer);
    });
}

std::optional<std::string> ScriptedPushNotifications::token() {
    record("token");
    return token_;
}

void ScriptedPushNotifications::registerForPush() {
    record("registerForPush");
    // An empty queue sends nothing; a scripted empty list also sends nothing but is used up.
    if (registrations_.empty())
        return;
    std::vector<RegistrationEvent> events = std::move(registrations_.front());
    registrations_.pop_front();
    later([this, events = std::move(events)] {
        // All events of one registration go out in the same timer callback, each updating the
        // token before its own dispatch.
        for (const RegistrationEvent& event : events)
            fireRegistration(event);
    });
}

void ScriptedPushNotifications::fireRegistration(const RegistrationEvent& event) {
    // Other kinds leave the token as it was, so a failed registration does not clear an earlier
    // one.
    if (event.kind == RegistrationEvent::Kind::Succeeded || event.kind == RegistrationEvent::Kind::TokenChanged)
        token_ = event.token;
    dispatchRegistration(event);
}

} // namespace rt
