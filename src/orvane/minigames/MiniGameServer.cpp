/*
 * Sends requests to the game's server and turns each reply or failure into a settled promise. A
 * call passes through request(), which matches it against equal pending calls, numbers it and
 * chains it on queue_; its turn then runs send() inside a retry run held by Attempts. The login
 * goes round that queue: attemptConnection() talks to the transport directly and connected() feeds
 * the reply to the member, the transport and the polling controller. initHttpServer() has to come
 * first, since without a transport requests and logins are rejected. Callbacks that may outlive
 * the server hold a weak life token beside the raw pointer.
 */
#include "orvane/minigames/MiniGameServer.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/DisplaySurface.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/network/NetworkAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/ObjectUtils.h"
#include "runtime/loop/Loop.h"

#include <algorithm>
#include <exception>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameServer"));
    return log;
}

constexpr std::string_view CHANGE_ACCOUNT = "connect.changeAccount";

// The error's code: the text itself, else the error object's message.
std::string errorType(const Reason& reason) {
    if (const auto* err = reason.as<Err>())
        return err->message();
    return reason.message();
}

// Decides whether Attempts::failed() may try again. Any other code ends the run at its first
// failure, however many attempts are left.
bool retryEligible(const std::string& code) {
    return code == Err::REQUEST_FAILED || code == Err::SESSION_EXPIRED || code == Err::SERVER_REBOOTING;
}

// Works on the top level only: {"a": null, "b": {"c": null}} becomes {"b": {"c": null}}. erase()
// returns the next position, so the iterator moves on by itself only when nothing was erased.
void removeNulls(Value& fields) {
    for (auto it = fields.begin(); it != fields.end();) {
        if (it->is_null())
            it = fields.erase(it);
        else
            ++it;
    }
}

} // namespace

// The state of one retry run. withRetries() lets go of its pointer on return, so from then on the
// callbacks and the timer keep the run alive through the shared pointer they capture.
struct MiniGameServer::Attempts {
    std::function<Promise<Value>()> attempt;
    // Retries after the first try, not tries in total: 2 allows up to three calls of attempt.
    int left = 0;
    double delay = 0;
    bool blink = false;
    Deferred<Value> done;
    MiniGameServer* server = nullptr;
    std::weak_ptr<void> life;

    static void run(const std::shared_ptr<Attempts>& self) {
        self->attempt().then([self](const Value& reply) { self->done.resolve(reply); },
                             [self](const Reason& reason) { self->failed(self, reason); });
    }

    void failed(const std::shared_ptr<Attempts>& self, const Reason& reason) {
        // The server pointer is raw, so this test comes before any use of it; the caller still
        // gets the real failure.
        if (life.expired()) {
            done.reject(reason);
            return;
        }
        const std::string code = errorType(reason);
        if (!retryEligible(code)) {
            log().debug("retry: not a retry eligible error", code);
            done.reject(reason);
            return;
        }
        // Tested before the count is lowered. With left at 1, the first failure lowers it to 0 and
        // tries again, and the second one ends here.
        if (left <= 0) {
            log().debug("retry: no attempts left");
            if (blink)
                server->showNetworkError();
            done.reject(reason);
            return;
        }
        --left;
        const auto again = [self, code] {
            // The timer may fire long after the failure, so the token is tested again; the promise
            // is rejected rather than left pending.
            if (self->life.expired()) {
                self->done.reject(Err::CANCELLED);
                return;
            }
            // The failed request still holds the queue during this login, so reconnection() must
            // not be queued, or the two would wait for each other. A failed login is not passed
            // on: the request runs again and its own outcome counts.
            if (code == Err::SESSION_EXPIRED) {
                log().info("retry: reconnect");
                self->server->reconnection().then([self](const Value&) { run(self); },
                                                  [self](const Reason&) { run(self); });
            } else {
                run(self);
            }
        };
        // Without a delay the next try starts directly from the failure callback, not through the
        // loop.
        if (delay > 0) {
            rt::Loop::current().setTimeout(delay, again);
        } else {
            again();
        }
    }
};

MiniGameServer::MiniGameServer(MiniGame* game)
    : MiniGameController(game), authentificator(std::make_shared<MiniGameAuthentificator>(game)) {}

// The sid that connected() stores sits on the transport object, so making a new one drops it until
// the next login sets it again.
void MiniGameServer::initHttpServer(const std::string& restUrl) {
    if (restUrl.empty()) {
        log().warn("initHttpServer: restUrl is null");
        http.reset();
        return;
    }
    http = std::make_shared<HttpServer>(restUrl);
    http->amf = game->options.networkAmfEnabled;
}

// No network object and a check that throws both count as offline, so callers get a plain answer
// and never an exception from isConnected().
bool MiniGameServer::online() const {
    const auto& network = game->external()->network();
    try {
        return network && network->isConnected();
    } catch (...) {
        log().error("online: the network check failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

void MiniGameServer::showNetworkError() const {
    if (game->ui)
        game->ui->showNetworkError();
}

// The four verbs differ only in the verb text and all end in the virtual request(), so overriding
// that one method redirects them all. Options left out become RequestOptions::create().
Promise<Value> MiniGameServer::get(const std::string& uri, Value params, const std::optional<RequestOptions>& options) {
    return request("GET", uri, std::move(params), options.value_or(RequestOptions::create()));
}

Promise<Value> MiniGameServer::put(const std::string& uri, Value params, const std::optional<RequestOptions>& options) {
    return request("PUT", uri, std::move(params), options.value_or(RequestOptions::create()));
}

Promise<Value> MiniGameServer::post(const std::string& uri, Value params,
                                    const std::optional<RequestOptions>& options) {
    return request("POST", uri, std::move(params), options.value_or(RequestOptions::create()));
}

Promise<Value> MiniGameServer::del(const std::string& uri, Value params, const std::optional<RequestOptions>& options) {
    return request("DELETE", uri, std::move(params), options.value_or(RequestOptions::create()));
}

Promise<Value> MiniGameServer::loadFriends(const std::string& prefix) {
    return post("/load/friends", Value{{"prefix", prefix}});
}

// Shapes the log line only; the caller's reply is not affected by an override. send() calls it
// before takeMessages(), so the value still holds its "polling" entry.
Value MiniGameServer::formatHttpResponseLog(const std::string&, const std::string&, const Value& json) {
    return json;
}

Promise<Value> MiniGameServer::request(const std::string& verb, const std::string& uri, Value params,
                                       const RequestOptions& options) {
    // send() adds "qid" and "pid" by key, which needs an object; any other kind of value is
    // replaced by {}.
    if (!params.is_object())
        params = Value::object();
    // Done before the comparison below, so {"a": 1, "b": null} and {"a": 1} count as equal
    // requests.
    removeNulls(params);

    // This search comes before the counter is raised, so a call answered with a pending promise
    // uses up no number and sends nothing.
    if (options.isOnce()) {
        for (const Pending& pending : once_[uri]) {
            if (ObjectUtils::diff(pending.fields, params).is_null()) {
                if (!options.isSilent())
                    log().info("request already pending:", verb, uri);
                return pending.promise;
            }
        }
    }
    // Counters follow call order.
    const std::uint32_t id = ++qid;
    Deferred<Value> done;
    Promise<Value> result = done.promise();
    std::weak_ptr<void> life = lifeToken();
    if (options.isOnce()) {
        // The stored fields are those before "qid" and "pid" are added; with the number in them no
        // two requests would ever compare equal.
        once_[uri].push_back({params, result});
        // By its state's address: the callback must not hold the promise it is registered on.
        const void* key = result.resolver().get();
        // Success and failure both remove the entry, so an equal call made after that is sent
        // anew.
        result.always([this, life, uri, key] {
            if (life.expired())
                return;
            auto& list = once_[uri];
            std::erase_if(list, [&](const Pending& p) { return p.promise.resolver().get() == key; });
            // Drops the empty list too, so the map holds only addresses with requests pending.
            if (list.empty())
                once_.erase(uri);
        });
    }
    // The next request starts when this one has settled, either way.
    Promise<void> previous = queue_;
    // With calls A, B and C, B waits for A's result and C for B's. The handler that swallows the
    // rejection matters: the chained call below has no failure handler, so a failed A would
    // otherwise stop everything behind it.
    queue_ = result.then([] {}, [](const Reason&) {});
    previous.then([this, life, verb, uri, params, id, options, done] {
        // The server may have gone while the request waited its turn; its caller is told so
        // instead of waiting forever.
        if (life.expired()) {
            done.reject(Err::CANCELLED);
            return;
        }
        // The whole retry run takes one turn of the queue, so its delays also hold up the requests
        // behind it. The number is captured, so a request numbered 7 goes out as 7 on every try.
        withRetries([this, verb, uri, params, id, options] { return send(verb, uri, params, id, options); },
                    options.getRetries(), options.getRetryDelay(), options.getShowNetworkError())
            .then([done](const Value& reply) { done.resolve(reply); },
                  [done](const Reason& reason) { done.reject(reason); });
    });
    return result;
}

Promise<Value> MiniGameServer::withRetries(std::function<Promise<Value>()> attempt, int retries, double delay,
                                           bool blink) {
    auto attempts = std::make_shared<Attempts>();
    attempts->attempt = std::move(attempt);
    // A negative count is treated as 0, which still makes the first try.
    attempts->left = std::max(0, retries);
    attempts->delay = delay;
    attempts->blink = blink;
    attempts->server = this;
    attempts->life = lifeToken();
    Attempts::run(attempts);
    return attempts->done.promise();
}

// Makes one try of a queued request; retrying is left to Attempts, which reads the code of the
// rejection returned here.
Promise<Value> MiniGameServer::send(const std::string& verb, const std::string& uri, const Value& fields,
                                    std::uint32_t id, const RequestOptions& options) {
    if (!online()) {
        log().warn("online: not connected");
        // The error is shown here because this code is not retry-eligible: Attempts::failed()
        // rejects it before reaching its own call of showNetworkError().
        if (options.getShowNetworkError())
            showNetworkError();
        return Promise<Value>::rejectedWith(Err(Err::NETWORK_NOT_CONNECTED));
    }
    if (!http)
        return Promise<Value>::rejectedWith(Err(Err::NOT_READY, "no REST address"));
    // A copy, so the fields captured for the retries stay as the caller gave them.
    Value sent = fields;
    sent["qid"] = id;
    // Read at each try, not when the call was made, so a request that waited or is retried carries
    // the current value.
    if (options.getPolling() && game->polling)
        sent["pid"] = game->polling->pid();
    const bool silent = options.isSilent();
    if (!silent)
        log().info(verb, uri, sent, "retries:", options.getRetries(), "once:", options.isOnce());
    // Only a negative time-out selects the default of 5000; 0 is passed on as it is.
    const double timeout = options.getTimeout() < 0 ? HTTP_TIMEOUT : options.getTimeout();
    std::weak_ptr<void> life = lifeToken();
    return http->request(verb, uri, sent, static_cast<unsigned>(timeout))
        .then(
            [this, life, verb, uri, silent](const Value& data) -> Value {
                Value reply = data;
                // With the server gone the caller still gets its data, but the messages stay in
                // it, as there is no controller left to take them.
                if (life.expired())
                    return reply;
                if (!silent)
                    log().info(verb, uri, "reply:", formatHttpResponseLog(verb, uri, reply));
                // Runs before the reply is returned, so the controller has been handed the
                // messages by the time the caller's handler sees the data.
                takeMessages(reply);
                return reply;
            },
            [verb, uri, silent](const Reason& reason) -> Value {
                if (!silent)
                    log().warn(verb, uri, "failed:", reason.toString());
                // Raises the same reason again after logging. Returning a value here would turn
                // the failure into a success and hide its code from the retry run.
                reason.raise();
            });
}

// For example {"polling": [m], "connect": true, "x": 2} hands [m] and true to the controller and
// leaves {"connect": true, "x": 2} for the caller. The entry is removed even when there is no
// controller.
void MiniGameServer::takeMessages(Value& reply) {
    if (!reply.is_object())
        return;
    const auto found = reply.find("polling");
    if (found == reply.end())
        return;
    // Moved out before the erase, which makes the iterator invalid.
    const Value list = std::move(*found);
    reply.erase("polling");
    const auto connect = reply.find("connect");
    const bool isConnect = connect != reply.end() && JSONUtils::toBoolean(*connect);
    if (game->polling)
        game->polling->handleHttpResponse(list, isConnect);
}

// The second try follows without a pause and no network error is shown. An absent network is not
// retry-eligible, so it fails at once.
Promise<Value> MiniGameServer::connection() {
    return withRetries([this] { return attemptConnection(true); }, 1, 0, false);
}

// Not wrapped in withRetries(), because a retry run calls it itself; a wrapped one could start a
// further login from inside this one.
Promise<Value> MiniGameServer::reconnection() {
    return attemptConnection(false);
}

// Chains the authentificator's login, the device id, the "/connect" request and connected(). The
// one failure handler at the end receives a rejection from any of these steps.
Promise<Value> MiniGameServer::attemptConnection(bool isFirstConnection) {
    if (!online())
        return Promise<Value>::rejectedWith(Err(Err::NETWORK_NOT_CONNECTED));
    if (!http)
        return Promise<Value>::rejectedWith(Err(Err::NOT_READY, "no REST address"));
    std::weak_ptr<void> life = lifeToken();
    return authentificator->login(isFirstConnection)
        .then([this]() -> Promise<Value> {
            const auto& device = game->external()->device();
            return device ? device->getDeviceId() : Promise<Value>::resolvedWith(Value(""));
        })
        .then([this, life, isFirstConnection](const Value& deviceId) -> Promise<Value> {
            if (life.expired())
                return Promise<Value>::rejectedWith(Err::CANCELLED);
            // Asked for only once login() has resolved, so the parameters can rely on its outcome.
            Value fields = authentificator->getConnectParameters(isFirstConnection);
            fields["deviceId"] = JSONUtils::toText(deviceId);
            // Added only when the scene is already up, so a login made before that goes out
            // without it.
            if (game->scene && game->scene->instance() && game->scene->surface)
                fields["sceneInfo"] = game->scene->surface->driverInfo();
            log().info("connect:", fields);
            // Straight on the transport: no qid, no queue, and 15000 as time-out where queued
            // requests default to 5000.
            return http->request("POST", "/connect", fields, CONNECT_TIMEOUT);
        })
        .then([this, life](const Value& data) -> Promise<Value> {
            if (life.expired())
                return Promise<Value>::rejectedWith(Err::CANCELLED);
            return connected(data);
        })
        .otherwise([this, life](const Reason& reason) -> Promise<Value> {
            // The cancellations raised in the steps above arrive here too, so the token is tested
            // before the game is touched.
            if (life.expired())
                return Promise<Value>::rejectedWith(reason);
            log().warn("attemptConnection: failed", reason.toString());
            const std::string code = errorType(reason);
            // The member is reset before the reboot starts. The endless promise keeps the caller's
            // handlers from running meanwhile; a rejection would reach them as an ordinary failed
            // login.
            if (code == Err::BAD_LOGIN) {
                game->member->reset();
                game->booter->reboot();
                return Promise<Value>::endless();
            }
            if (code == CHANGE_ACCOUNT) {
                const auto* err = reason.as<Err>();
                const Value params = err ? err->params() : Value();
                const std::string memberId =
                    params.is_object() ? JSONUtils::toText(params.value("memberId", Value())) : "";
                const std::string c = params.is_object() ? JSONUtils::toText(params.value("c", Value())) : "";
                // Both values are needed for the switch. If either is empty, the original failure
                // is passed on below.
                if (!memberId.empty() && !c.empty())
                    return game->member->changeAccount(memberId, c).then([]() -> Value { return nullptr; });
                log().error("attemptConnection: a change of account without its account");
            }
            // The reason is passed on unchanged, so the retry run of connection() can still judge
            // its code.
            return Promise<Value>::rejectedWith(reason);
        });
}

// Applies a login reply in a fixed order: compare the ids, take out the messages, decode the game
// state, update the member, store the sid, then deliver the messages and run postLogin().
Promise<Value> MiniGameServer::connected(Value data) {
    if (!data.is_object())
        return Promise<Value>::rejectedWith(Err(Err::REQUEST_INVALID_DATA, "the login reply is not a member"));
    Member& me = *game->member->me();
    const std::string newId = data.contains("memberId") ? JSONUtils::toText(data["memberId"]) : std::string();
    // Must be worked out before fromJSON() puts the reply into the member. Holding "7" and
    // receiving "9" is a change; a member without an id yet, or a reply without one, is not.
    const bool changing = me.memberId && !newId.empty() && newId != *me.memberId;

    // Taken out here but delivered only after the member is updated. Unlike in takeMessages(), the
    // controller is called even when the reply has no messages, and then gets null.
    Value list = nullptr;
    if (const auto found = data.find("polling"); found != data.end()) {
        list = std::move(*found);
        data.erase("polling");
    }
    const bool isConnect = data.contains("connect") && JSONUtils::toBoolean(data["connect"]);
    // The state may come as JSON text: "{\"level\": 3}" is replaced by the object {"level": 3}. A
    // state that is not a string is left as it is.
    if (const auto state = data.find("data"); state != data.end() && state->is_string()) {
        try {
            *state = Value::parse(state->get<std::string>());
        } catch (const std::exception&) {
            // A broken game state must not wipe the one held: it is left out.
            log().error("connect: the game state of the reply is corrupt");
            data.erase("data");
        }
    }
    game->member->fromJSON(data);
    // Set before the messages are handled and postLogin() runs, so requests started by either find
    // the sid on the transport.
    if (me.sid)
        http->defaultParams["sid"] = *me.sid;
    if (game->polling)
        game->polling->handleHttpResponse(list, isConnect);

    std::weak_ptr<void> life = lifeToken();
    return authentificator->postLogin().then([this, life, changing, data]() -> Promise<Value> {
        // The changing flag was captured because the member already holds the new id by now, and
        // comparing again would find no difference.
        if (life.expired() || !changing)
            return Promise<Value>::resolvedWith(data);
        log().info("connect: changing account, rebooting");
        // Fetched again instead of using the reference from above, as this callback can run after
        // connected() has returned.
        const Member& current = *game->member->me();
        return game->member->changeAccount(current.memberId.value_or(""), current.c.value_or("")).then([]() -> Value {
            return nullptr;
        });
    });
}

// Skips the queue, so a report does not wait behind a stalled request, and skips send(), so its
// failure is neither retried nor shown as a network error.
Promise<Value> MiniGameServer::reportError(Value data) {
    if (!http)
        return Promise<Value>::rejectedWith(Err(Err::NETWORK_NOT_CONNECTED));
    if (!data.is_object())
        data = Value::object();
    return http->request("POST", "/log/error", data);
}

} // namespace orvane
