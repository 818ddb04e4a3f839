/*
 * Schedules local notifications by type and registers the device for push. start() and switching
 * notifications on lead to retention(), which takes the delays from the type names; send() takes a
 * delay from its caller. Both go through sendAfter(), which checks the player's switch and the
 * approval and then schedules at once or waits on the shared promise of registerPush(). A new
 * token goes to the server through updateToken() and is recorded locally after the server's
 * answer.
 */
#include "orvane/minigames/push/MiniGamePush.h"

#include "orvane/communication/HttpServer.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/push/PushAPI.h"
#include "orvane/utils/LocalData.h"

#include <algorithm>
#include <limits>
#include <regex>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.minigames.push.MiniGamePush"));
    return instance;
}

} // namespace

MiniGamePush::MiniGamePush(MiniGame* game) : IMiniGamePush(game) {
    const auto& push = game->external() ? game->external()->push() : nullptr;
    if (!push)
        return;
    // No request is needed when the platform asks for no approval or a token is already there.
    approved_ = !push->isApprovalRequired() || push->token().has_value();
    // The handler holds a bare this and the signal may outlive it, so the handler tests the life
    // token first. The promise callbacks below do the same.
    const std::weak_ptr<void> life = lifeToken();
    push->signalPush.add([this, life](const Value& message) {
        if (!life.expired())
            onReceivePushNotification(message);
    });
}

void MiniGamePush::start() {
    update();
}

void MiniGamePush::test() {
    update();
}

void MiniGamePush::update() {
    retention();
}

// The search accepts the pattern anywhere in the type and uses the first match, so a longer name
// that contains "r2h" is a reminder too.
std::optional<std::int64_t> MiniGamePush::retentionDelay(const std::string& type) {
    static const std::regex reminder(R"(r(\d+)([mhd]))");
    std::smatch found;
    if (!std::regex_search(type, found, reminder))
        return std::nullopt;
    const std::string digits = found[1].str();
    // A count too long for 64 bits is far past any delay the service takes.
    if (digits.size() > 12)
        return std::numeric_limits<std::int64_t>::max();
    const std::int64_t count = std::stoll(digits);
    // "r0d" would mean a reminder at the very start, so it counts as no reminder.
    if (count <= 0)
        return std::nullopt;
    const char unit = found[2].str()[0];
    // The unit is turned into minutes first: "r2h" gives 2 * 60 = 120 minutes, then 120 * 60 *
    // 1000 = 7200000 ms.
    const std::int64_t minutes = unit == 'm' ? 1 : unit == 'h' ? 60 : 1440;
    return count * minutes * 60 * 1000;
}

void MiniGamePush::retention() {
    // The reminders of one start wait on the registration together when it has not settled before
    // them, so that a refusal, even one the service answers at once, leaves all of them unscheduled.
    const bool registered = isRegistered();
    for (const std::string& type : types) {
        const std::optional<std::int64_t> delay = retentionDelay(type);
        // A reminder without a description in the language texts is skipped rather than shown
        // empty.
        if (!delay || !getMessage(type))
            continue;
        // The service counts in signed 32 bits.
        if (*delay > std::numeric_limits<std::int32_t>::max()) {
            // The limit of 2147483647 ms is a little under 25 days: "r24d" (2073600000) is
            // scheduled, "r25d" (2160000000) ends here.
            log().warn("retention:", type, "delay too long to schedule:", *delay);
            continue;
        }
        // Each reminder handles its own refusal, so one that fails does not keep the later ones
        // from being tried.
        sendAfter(registered, type, *delay, nullptr).otherwise([type](const Reason& reason) {
            log().info("retention:", type, "not scheduled:", reason.message());
            return false;
        });
    }
}

Promise<bool> MiniGamePush::send(const std::string& type, std::int64_t milliseconds, const Value& data) {
    return sendAfter(isRegistered(), type, milliseconds, data);
}

// The checks run in a fixed order: the player's switch, the test delay, the approval, then the
// registration. A refusal comes back as a rejected promise.
Promise<bool> MiniGamePush::sendAfter(bool registered, const std::string& type, std::int64_t milliseconds,
                                      const Value& data) {
    if (!enabled()) {
        log().info("send: disabled", type);
        return Promise<bool>::rejectedWith("push.disabled");
    }
    if (game->testing.pushTesting) {
        // Test mode replaces the caller's delay and spreads the types out so that they do not
        // arrive together: with pushDelay 10000 the type at position 2 gets 10000 + 0.3 * 10000 *
        // 2 = 16000. An unknown type gets the plain pushDelay.
        const int id = idOf(type);
        const double delay = game->testing.pushDelay + (id >= 0 ? 0.3 * game->testing.pushDelay * id : 0);
        milliseconds = static_cast<std::int64_t>(delay);
    }
    // Without enableDelayedApproval the approval is not looked at here.
    if (enableDelayedApproval && !approved_)
        return Promise<bool>::rejectedWith("cancelled");
    if (registered) {
        try {
            schedule(type, milliseconds, data);
        } catch (...) {
            // An exception from scheduling becomes a rejection, so the caller has one way to learn
            // of a failure.
            const Reason reason = Reason::fromCurrentException();
            log().warn("send: failed:", type, reason.message());
            return Promise<bool>::rejectedWith(reason);
        }
        // True does not prove that a notification is pending: schedule() drops an unknown type or
        // too long a delay with just a log line.
        return Promise<bool>::resolvedWith(true);
    }
    const std::weak_ptr<void> life = lifeToken();
    // The title and the message are looked up after the registration, inside schedule(). If the
    // registration is refused, the callback is skipped and the refusal reaches the caller.
    return registerPush().then([this, life, type, milliseconds, data](bool) {
        if (!life.expired())
            schedule(type, milliseconds, data);
        return true;
    });
}

// The position doubles as the notification id. Reordering types while notifications are pending
// would make cancel() address a different one.
int MiniGamePush::idOf(const std::string& type) const {
    const auto found = std::find(types.begin(), types.end(), type);
    return found == types.end() ? -1 : static_cast<int>(found - types.begin());
}

void MiniGamePush::schedule(const std::string& type, std::int64_t milliseconds, const Value& data) {
    const int id = idOf(type);
    if (id < 0) {
        log().warn("send:", type, "type not supported");
        return;
    }
    const auto& push = game->external()->push();
    if (!push)
        return;
    const std::string title = getTitle(type, data).value_or("");
    const std::string message = getMessage(type, data).value_or("");
    // The service counts in signed 32 bits: a longer delay would wrap.
    if (milliseconds > std::numeric_limits<std::int32_t>::max()) {
        log().warn("send:", type, "delay too long to schedule:", milliseconds);
        return;
    }
    // The upper bound was checked above and a negative delay becomes 0, so the cast keeps the
    // value: -500 is sent as 0.
    const auto delay = static_cast<std::int32_t>(std::max<std::int64_t>(milliseconds, 0));
    log().info("send:", type, id, title, message, delay);
    push->sendLocalNotification(id, title, message, delay);
}

void MiniGamePush::cancel(const std::string& type) {
    const int id = idOf(type);
    if (id < 0) {
        log().warn("cancel:", type, "type not supported");
        return;
    }
    if (const auto& push = game->external()->push())
        push->cancelLocalNotification(id);
}

void MiniGamePush::cancelAll() {
    if (const auto& push = game->external()->push())
        push->cancelAllLocalNotifications();
}

// The stored flag is a negative one, so a missing player, missing data or a value that is not a
// boolean all mean enabled.
bool MiniGamePush::enabled() const {
    const auto& me = game->member ? game->member->me() : nullptr;
    if (!me || !me->data.is_object())
        return true;
    const auto found = me->data.find("pushDisabled");
    return !(found != me->data.end() && found->is_boolean() && found->get<bool>());
}

void MiniGamePush::setEnabled(bool on) {
    const auto& me = game->member ? game->member->me() : nullptr;
    if (!me)
        return;
    if (!me->data.is_object())
        me->data = Value::object();
    // The flag has to be set before onEnabled() runs, because retention() ends in sendAfter(),
    // which reads it through enabled().
    me->data["pushDisabled"] = !on;
    // The save is not waited for. If it fails, the new setting still holds in memory.
    game->save().otherwise([](const Reason& reason) {
        log().warn("enabled: save failed", reason.message());
        return Value();
    });
    if (on)
        onEnabled();
    else
        onDisabled();
}

// This brings back the reminders; notifications from send() that onDisabled() cancelled are not
// scheduled again.
void MiniGamePush::onEnabled() {
    retention();
}

void MiniGamePush::onDisabled() {
    cancelAll();
}

Promise<bool> MiniGamePush::request() {
    if (!game->ui)
        return Promise<bool>::rejectedWith("cancelled");
    const std::weak_ptr<void> life = lifeToken();
    return game->ui->showConfirm(game->lang.t("lib.push.request.text"), nullptr, game->lang.t("lib.push.request.title"))
        .then(
            [this, life](bool) -> Promise<bool> {
                if (life.expired())
                    return Promise<bool>::rejectedWith("cancelled");
                return requestAccepted();
            },
            [this, life](const Reason& reason) -> Promise<bool> {
                // A decline is counted, then the dialog's own reason is passed on to the caller.
                if (!life.expired())
                    requestDeclined();
                return Promise<bool>::rejectedWith(reason);
            });
}

Promise<bool> MiniGamePush::requestAccepted() {
    if (const auto& analytics = game->external()->analytics())
        analytics->event("push", "accept");
    const std::weak_ptr<void> life = lifeToken();
    return registerPush().then([this, life](bool) {
        if (!life.expired()) {
            // The approval has to come before retention(): with enableDelayedApproval on,
            // sendAfter() would still refuse the reminders. If the registration fails, neither
            // line runs.
            approved_ = true;
            retention();
        }
        return true;
    });
}

void MiniGamePush::requestDeclined() {
    if (const auto& analytics = game->external()->analytics())
        analytics->event("push", "decline");
}

// False until registerPush() has been called once, since the promise is created there.
bool MiniGamePush::isRegistered() const {
    return registrating_ && registrating_->completed();
}

// The first call creates the promise and callers during the registration share it. The promise is
// kept for the life of the object, so a failed registration is not started again.
Promise<bool> MiniGamePush::registerPush() {
    if (registrating_) {
        if (!registrating_->completed())
            return *registrating_;
        // Later calls are judged by token_, which is set before the upload, so a failed upload
        // does not make them refuse.
        return token_ ? Promise<bool>::resolvedWith(true) : Promise<bool>::rejectedWith("push.registration.notoken");
    }
    const auto& push = game->external() ? game->external()->push() : nullptr;
    if (!push) {
        registrating_ = Promise<bool>::rejectedWith("push.registration.error");
        return *registrating_;
    }
    const std::weak_ptr<void> life = lifeToken();
    registrating_ = push->registerPush().then([this, life](const std::string& token) -> Promise<bool> {
        if (life.expired())
            return Promise<bool>::resolvedWith(false);
        token_ = token;
        // Only a token the server has not acknowledged yet is sent; the test service's never is.
        if (token == sentToken() || token == PushAPI::PLACEHOLDER_TOKEN) {
            log().info("register: unchanged");
            return Promise<bool>::resolvedWith(true);
        }
        return updateToken(token);
    });
    return *registrating_;
}

// The record is read afresh on each call, and a record of another shape counts as no token sent.
std::string MiniGamePush::sentToken() const {
    LocalData record(RECORD);
    const Value& data = record.data();
    return data.is_object() && data.contains("sentToken") && data["sentToken"].is_string()
               ? data["sentToken"].get<std::string>()
               : std::string();
}

// The upload needs both the server connection and a device id; lacking either, it is refused and
// the token stays unrecorded.
Promise<bool> MiniGamePush::updateToken(const std::string& token) {
    if (!game->server || !game->server->http)
        return Promise<bool>::rejectedWith("network.notConnected");
    const auto& device = game->external()->device();
    if (!device)
        return Promise<bool>::rejectedWith("push.registration.error");
    const std::weak_ptr<void> life = lifeToken();
    return device->getDeviceId().then([this, life, token](const Value& id) -> Promise<bool> {
        if (life.expired())
            return Promise<bool>::rejectedWith("push.registration.error");
        const std::string deviceId = id.is_string() ? id.get<std::string>() : std::string();
        if (deviceId.empty()) {
            log().warn("register: sending failed, no deviceId");
            return Promise<bool>::rejectedWith("push.registration.error");
        }
        Value fields{{"pushToken", token}, {"device", game->external()->device()->type()}, {"deviceId", deviceId}};
        return game->server->http->request("POST", "/pushToken", fields).then([this, life, token](const Value&) {
            // Kept only once the server has it, so a failed upload is tried again at the next start.
            if (!life.expired()) {
                LocalData record(RECORD);
                // This replaces the whole record, so a further key stored under "push" would be
                // lost here.
                record.data() = Value{{"sentToken", token}};
                record.save(false).done();
                log().info("register: token sent");
            }
            return true;
        });
    });
}

void MiniGamePush::onReceivePushNotification(const Value& message) {
    log().info("push received", message.dump());
}

// A missing key gives no value instead of a text, which lets getTitle() fall back and retention()
// skip a type.
std::optional<std::string> MiniGamePush::t(const std::string& key, const Value& data) const {
    if (!game->lang.has(key))
        return std::nullopt;
    return game->lang.t(key, data);
}

// The type's own title wins over the shared "push.title". The message has no such fallback.
std::optional<std::string> MiniGamePush::getTitle(const std::string& type, const Value& data) const {
    if (auto own = t("push." + type + ".title", data))
        return own;
    return t("push.title", nullptr);
}

std::optional<std::string> MiniGamePush::getMessage(const std::string& type, const Value& data) const {
    return t("push." + type + ".description", data);
}

} // namespace orvane
