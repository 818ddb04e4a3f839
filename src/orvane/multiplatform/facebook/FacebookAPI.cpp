/*
 * Carries the Graph calls, caches and picture loading of the Facebook service. Permissions,
 * profile, friends, requests and stories all go through graph(), which needs a valid session and
 * an accepted endpoint, and turns the reply into JSON or a described error. Permissions and
 * profile are cached for one session, and a session counter keeps late replies out of the next
 * one's cache. Asynchronous handlers check the life token before they touch the object. login,
 * withPermissions, request and share do no more here than log and reject.
 */
#include "orvane/multiplatform/facebook/FacebookAPI.h"

#include "orvane/Err.h"
#include "orvane/communication/Http.h"
#include "orvane/communication/HttpErrorEvent.h"
#include "orvane/loading/LoaderQueue.h"
#include "orvane/loading/RemoteFolder.h"
#include "orvane/log/SecretFilter.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/utils/ArrayUtils.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/StringUtils.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/display/BitmapData.h"
#include "runtime/native/Settings.h"
#include "runtime/net/FormBody.h"
#include "runtime/random/Random.h"

#include <cmath>
#include <set>
#include <vector>

namespace orvane {

namespace {

// A parameter or id as it travels: texts unchanged, plain objects as their JSON text.
std::string textOf(const Value& value) {
    if (value.is_string())
        return value.get<std::string>();
    // Null travels as an empty text and not as the word "null"; other values take their JSON form,
    // so the number 42 becomes "42".
    if (value.is_null())
        return {};
    return value.dump();
}

// Rejects instead of throwing, so callers meet it in the same place as any other failed operation.
template <class T> Promise<T> abstract(Log& log, const char* operation) {
    log.error(std::string(operation) + ": ABSTRACT");
    return Promise<T>::rejectedWith(std::string(Err::ABSTRACT));
}

} // namespace

// Empty parts are kept and blanks are not trimmed: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty part, so the result is never an empty list.
std::vector<std::string> FacebookAPI::splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

bool FacebookAPI::isHttpAddress(std::string_view address) {
    // Something must follow the scheme's "//".
    return LoaderQueue::isHttpAddress(address) && address.find("//") + 2 < address.size();
}

FacebookAPI::FacebookAPI(std::optional<std::string> appId, std::optional<std::string> appName,
                         std::optional<std::string> graphPrefix)
    : appId(std::move(appId)), appName(std::move(appName)), graphPrefix(std::move(graphPrefix)),
      random_([] { return rt::Random::shared().next(); }) {
    // Without the setting the endpoint stays empty, and graph() then rejects its calls.
    if (const auto url = rt::Settings::shared().get(GRAPH_URL_SETTING))
        setGraphUrl(*url);
}

FacebookAPI::~FacebookAPI() = default;

void FacebookAPI::setGraphUrl(const std::string& url) {
    // Cleared before the check, so a refused address also ends the use of the one set earlier.
    graphUrl_.clear();
    if (!ConfigAPIApp::isAllowedRemoteUrl(url)) {
        // The address is a deployment setting and stays out of the log.
        log().error("graph endpoint refused (https, or http on this machine only)");
        return;
    }
    graphUrl_ = url;
    // The paths passed to graph() begin with their own slash, so a base ending in "/v1//" is kept
    // as "/v1".
    while (!graphUrl_.empty() && graphUrl_.back() == '/')
        graphUrl_.pop_back();
}

std::string FacebookAPI::redact(std::string text) {
    SecretFilter::mask(text);
    return text;
}

Promise<Value> FacebookAPI::login(bool) {
    return abstract<Value>(log(), "login");
}

Promise<bool> FacebookAPI::withPermissions(const std::string&) {
    return abstract<bool>(log(), "withPermissions");
}

Promise<Value> FacebookAPI::request(const std::string&, const std::string&, const std::string&) {
    // Nothing was sent, so no recipient may be counted as reached.
    return abstract<Value>(log(), "request");
}

Promise<Value> FacebookAPI::share(const std::string&, const std::string&, const std::optional<std::string>&,
                                  const std::optional<std::string>&, const std::optional<std::string>&,
                                  const std::optional<std::string>&) {
    return abstract<Value>(log(), "share");
}

// The session must outlast now by more than SESSION_MARGIN; one that ends exactly at the margin
// already counts as expired. NaN is the expiry of a cleared session.
bool FacebookAPI::isSessionValid() const {
    return accessToken_ && !accessToken_->empty() && !std::isnan(expiryTime_) &&
           expiryTime_ - TimeUtils::now() > SESSION_MARGIN;
}

void FacebookAPI::logout() {
    clearSession();
}

void FacebookAPI::clearSession() {
    accessToken_.reset();
    expiryTime_ = std::numeric_limits<double>::quiet_NaN();
    permissions_.reset();
    info = nullptr;
    // Marks replies still under way as belonging to the old session. A request sent under session
    // 3 that returns under 4 still answers its caller but is not cached, so one user's data cannot
    // appear as the next user's.
    ++session_;
}

// Gives an object of permission names and booleans. A failed lookup resolves with an empty object
// instead of rejecting, and that is not cached, so the next call asks again.
Promise<Value> FacebookAPI::getPermissions() {
    if (permissions_)
        return Promise<Value>::resolvedWith(*permissions_);
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    const unsigned session = session_;
    graph("/me/permissions")
        .then(
            [this, life, session, done](const Value& reply) {
                // end() stands for "no data" here, also when the reply is not an object.
                const auto rows = reply.is_object() ? reply.find("data") : reply.end();
                if (rows == reply.end() || !rows->is_array()) {
                    if (!life.expired())
                        log().warn("getPermissions: failed");
                    done.resolve(Value::object());
                    return;
                }
                Value granted = Value::object();
                for (const Value& row : *rows) {
                    // {"permission": "email", "status": "granted"} becomes {"email": true}. Any
                    // other status, or none, becomes false, so a declined permission stays listed.
                    if (row.is_object() && row.contains("permission"))
                        granted[textOf(row["permission"])] = row.value("status", Value()) == "granted";
                }
                if (!life.expired() && session == session_)
                    permissions_ = granted;
                done.resolve(std::move(granted));
            },
            [this, life, done](const Reason&) {
                if (!life.expired())
                    log().warn("getPermissions: failed");
                done.resolve(Value::object());
            });
    return done.promise();
}

// True when every listed name is granted. With {"email": true}, "email,user_friends" gives false,
// since a name that is not listed counts as refused. A failed lookup and an empty text give false
// as well.
Promise<bool> FacebookAPI::hasPermissions(const std::string& permissions) {
    const std::vector<std::string> names = splitAtCommas(permissions);
    return getPermissions().then([names](const Value& granted) {
        for (const std::string& name : names) {
            const auto found = granted.find(name);
            if (found == granted.end() || !found->is_boolean() || !found->get<bool>())
                return false;
        }
        return true;
    });
}

std::string FacebookAPI::getLimitedRequestIds(const std::string& ids) {
    std::vector<std::string> list = splitAtCommas(ids);
    // A shorter list goes back untouched and in its order. From MAX_REQUEST_IDS entries on, the
    // list is shuffled and its first MAX_REQUEST_IDS taken, so a long one is cut to a random
    // choice. The early return also guarantees that the loop below finds enough entries.
    if (list.size() < MAX_REQUEST_IDS)
        return ids;
    ArrayUtils::shuffle(list, random_);
    std::string limited;
    for (std::size_t i = 0; i < MAX_REQUEST_IDS; ++i) {
        if (i != 0)
            limited += ',';
        limited += list[i];
    }
    return limited;
}

Promise<Value> FacebookAPI::getInfo() {
    // Filled by the first good reply. Calls made before that reply each send a request of their
    // own.
    if (!info.is_null())
        return Promise<Value>::resolvedWith(info);
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    const unsigned session = session_;
    graph("/me", Value{{"fields", "id,name,verified,currency,locale"}}, "get", INFO_TIMEOUT)
        .then(
            [this, life, session, done](const Value& reply) {
                // An empty object is refused like a malformed one, so it never becomes the cached
                // profile.
                if (!reply.is_object() || reply.empty()) {
                    done.reject(std::string(Err::INVALID_DATA));
                    return;
                }
                if (!life.expired() && session == session_)
                    info = reply;
                done.resolve(reply);
            },
            [done](const Reason& reason) { done.reject(reason); });
    return done.promise();
}

Promise<Value> FacebookAPI::getFriends(bool onlyAppUsers, bool checkPermissions) {
    // With friends switched off the answer is an empty list, with no request and no permission
    // question.
    if (!withFriends)
        return Promise<Value>::resolvedWith(Value::array());
    // A non-empty graphPrefix selects the Graph friend lists, otherwise the FQL query is used. The
    // lambda holds a bare `this`, so the delayed call below checks the life token first.
    auto fetch = [this, onlyAppUsers] {
        return graphPrefix && !graphPrefix->empty() ? friendsGraph(onlyAppUsers) : friendsQuery(onlyAppUsers);
    };
    if (!checkPermissions)
        return fetch();
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    withPermissions("user_friends")
        .then(
            [life, fetch, done](bool) {
                if (life.expired())
                    return;
                fetch().then([done](const Value& rows) { done.resolve(rows); },
                             [done](const Reason& reason) { done.reject(reason); });
            },
            [done](const Reason& reason) { done.reject(reason); });
    return done.promise();
}

// Merges two lists into rows of one shape: friends who use the app, then those who can be invited.
// Both calls run side by side, and if either fails the whole result is rejected.
Promise<Value> FacebookAPI::friendsGraph(bool onlyAppUsers) {
    std::vector<Promise<Value>> calls;
    calls.push_back(graph("/me/friends", Value{{"fields", "id,name,picture,is_verified"}, {"limit", 1000}}));
    // The empty object fills the second place when invitable friends are not wanted, so replies[1]
    // exists and yields no rows.
    calls.push_back(onlyAppUsers ? Promise<Value>::resolvedWith(Value::object())
                                 : graph("/me/invitable_friends", Value{{"limit", 1000}}));
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    Promise<Value>::all(std::move(calls))
        .then(
            [done](const std::vector<Value>& replies) {
                Value rows = Value::array();
                // A reply without a "data" list counts as an empty list, not as a failure.
                auto entries = [](const Value& reply) {
                    const auto data = reply.is_object() ? reply.find("data") : reply.end();
                    return data != reply.end() && data->is_array() ? *data : Value::array();
                };
                for (const Value& entry : entries(replies[0])) {
                    if (!entry.is_object())
                        continue;
                    // The picture is null in these rows; an address is taken over for invitable
                    // friends alone.
                    rows.push_back({{"uid", entry.value("id", Value())},
                                    {"name", entry.value("name", Value())},
                                    {"picture", nullptr},
                                    {"is_verified", entry.value("is_verified", Value())},
                                    {"is_app_user", true}});
                }
                for (const Value& entry : entries(replies[1])) {
                    if (!entry.is_object())
                        continue;
                    Value picture = nullptr;
                    const Value* node = &entry;
                    // Steps down one key at a time: {"picture": {"data": {"url": "x"}}} gives "x".
                    // A missing step ends the walk and leaves the picture null.
                    for (const char* key : {"picture", "data", "url"}) {
                        const auto next = node->is_object() ? node->find(key) : node->end();
                        node = next != node->end() ? &*next : nullptr;
                        if (!node)
                            break;
                    }
                    if (node && node->is_string())
                        picture = *node;
                    rows.push_back({{"uid", entry.value("id", Value())},
                                    {"name", entry.value("name", Value())},
                                    {"picture", std::move(picture)},
                                    {"is_app_user", false}});
                }
                done.resolve(std::move(rows));
            },
            [this, life, done](const Reason& reason) {
                if (!life.expired())
                    log().warn("getFriends: failed", reason.message());
                done.reject(reason);
            });
    return done.promise();
}

// Asks for the friends with one nested FQL query. Its rows are passed on as they arrive, with uid,
// name and is_app_user but no picture field, so they are narrower than those of friendsGraph.
Promise<Value> FacebookAPI::friendsQuery(bool onlyAppUsers) {
    std::string query =
        "SELECT uid,name,is_app_user FROM user WHERE uid IN (SELECT uid2 FROM friend WHERE uid1 = me())";
    if (onlyAppUsers)
        query += " AND is_app_user = 1";
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    graph("/fql", Value{{"q", query}})
        .then(
            [this, life, done](const Value& reply) {
                const auto data = reply.is_object() ? reply.find("data") : reply.end();
                // Unlike friendsGraph, a reply without a list is a failure here, and it travels
                // with the error.
                if (data == reply.end() || !data->is_array()) {
                    if (!life.expired())
                        log().warn("getFriends: failed fql no data");
                    done.reject(Err(Err::REQUEST_NODATA_NOERROR, reply));
                    return;
                }
                done.resolve(*data);
            },
            [this, life, done](const Reason& reason) {
                if (!life.expired())
                    log().warn("getFriends: failed fql request", reason.message());
                done.reject(reason);
            });
    return done.promise();
}

// A given address wins; otherwise one is built from the id, which is encoded so that a slash or
// question mark in it cannot change the path. Without an endpoint the result is empty, which
// loadPicture refuses and cancelPicture ignores.
std::string FacebookAPI::pictureUrl(const std::string& id, const std::optional<std::string>& url) const {
    if (url && !url->empty())
        return *url;
    if (graphUrl_.empty())
        return {};
    return graphUrl_ + "/" + rt::FormBody::encode(id) + "/picture?width=" + std::to_string(PICTURE_SIZE) +
           "&height=" + std::to_string(PICTURE_SIZE);
}

Promise<Asset> FacebookAPI::loadPicture(const std::string& id, const std::optional<std::string>& url, int size) {
    if (!folder_) {
        AssetFolderOptions options;
        options.name = "facebook";
        options.timeout = PICTURE_TIMEOUT;
        folder_ = std::make_shared<RemoteFolder>(std::move(options));
    }
    // Loads under way are shared by id and size: a second call for "42:50" gets the first one's
    // promise, even if it names another address. The entry goes when the load ends, so a later
    // call asks the folder again.
    const std::string key = id + ":" + std::to_string(size);
    if (const auto found = picturesDeferred_.find(key); found != picturesDeferred_.end())
        return found->second.promise();

    const std::string address = pictureUrl(id, url);
    // Refused before an entry is made, so no key is left waiting for a load that never starts.
    if (!isHttpAddress(address)) {
        log().warn("loadPicture: refused, not an http(s) address", id);
        return Promise<Asset>::rejectedWith(std::string(Err::FACEBOOK_PICTURE_FAILED));
    }
    Deferred<Asset> done;
    // Entered before the load begins, so that its handlers find the entry to remove.
    picturesDeferred_.emplace(key, done);
    std::weak_ptr<void> life = lifeToken();
    auto forget = [this, life, key, done] {
        if (life.expired())
            return false;
        // dispose() empties the map, and a later call may have put a new load under the same key.
        // Comparing the promises makes sure that a load removes its own entry and not its
        // successor's.
        const auto found = picturesDeferred_.find(key);
        if (found != picturesDeferred_.end() && found->second.promise() == done.promise())
            picturesDeferred_.erase(found);
        return true;
    };
    folder_->load(address, "jpg")
        .then(
            [this, forget, done](const Asset& picture) {
                if (!forget())
                    return;
                // A bitmap of width 0 counts as no picture, although the load itself succeeded.
                if (picture.kind() != Asset::Kind::BITMAP || picture.bitmap().width == 0) {
                    log().warn("loadPicture: bitmap is null");
                    done.reject(std::string(Err::INVALID_DATA));
                    return;
                }
                done.resolve(picture);
            },
            [this, forget, done](const Reason& reason) {
                if (!forget())
                    return;
                const Err* err = reason.as<Err>();
                // Unusable data keeps its own error; every other cause is reported as
                // FACEBOOK_PICTURE_FAILED, with the masked details in the log alone.
                if (err && err->message() == Err::INVALID_DATA) {
                    log().warn("loadPicture: bitmap is null");
                    done.reject(std::string(Err::INVALID_DATA));
                    return;
                }
                log().warn("loadPicture: failed", redact(reason.message()));
                done.reject(std::string(Err::FACEBOOK_PICTURE_FAILED));
            });
    return done.promise();
}

void FacebookAPI::cancelPicture(const std::string& id, const std::optional<std::string>& url, int) {
    if (!folder_)
        return;
    // The folder is asked by address, so id and url must be those given to loadPicture. The size
    // is ignored because it is no part of the address.
    const std::string address = pictureUrl(id, url);
    if (!address.empty())
        folder_->cancel(address);
}

// Lists the pending requests with repeats removed. The first request of a sender with certain data
// is kept, and later ones with the same pair are deleted at the service.
Promise<Value> FacebookAPI::getRequests() {
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    graph("/me/apprequests", Value::object(), "get", GRAPH_TIMEOUT)
        .then(
            [this, life, done](const Value& reply) {
                const auto data = reply.is_object() ? reply.find("data") : reply.end();
                if (data == reply.end() || !data->is_array()) {
                    done.reject(Err(Err::REQUEST_NODATA_NOERROR, reply));
                    return;
                }
                std::set<std::string> seen;
                Value kept = Value::array();
                Value repeats = Value::array();
                for (const Value& row : *data) {
                    const Value* from = row.is_object() && row.contains("from") ? &row["from"] : nullptr;
                    // Rows without a sender id or without data cannot be compared, so they are
                    // kept.
                    const bool keyed = row.is_object() && row.contains("data") && from && from->is_object() &&
                                       from->contains("id") && !(*from)["id"].is_null();
                    // Two rows from sender 7 with the data "gift" both give the key "7-gift": the
                    // first insert succeeds and the row is kept, the second fails and the row
                    // counts as a repeat.
                    if (keyed && !seen.insert(textOf((*from)["id"]) + "-" + textOf(row["data"])).second)
                        repeats.push_back(row);
                    else
                        kept.push_back(row);
                }
                // The deletions are started but not waited for; the caller gets the kept rows at
                // once.
                if (!repeats.empty() && !life.expired())
                    consumeRequests(repeats);
                done.resolve(std::move(kept));
            },
            [done](const Reason& reason) { done.reject(reason); });
    return done.promise();
}

void FacebookAPI::consumeRequests(const Value& requests) {
    // A single request is wrapped in a list, so callers may pass one row or many.
    const Value rows = requests.is_array() ? requests : Value::array({requests});
    for (const Value& row : rows) {
        if (!row.is_object() || !row.contains("id") || row["id"].is_null())
            continue;
        // The returned promise is dropped, so a failed deletion reaches no caller.
        graph("/" + rt::FormBody::encode(textOf(row["id"])), Value::object(), "delete");
    }
}

// Publishes a story in two posts: the first creates the object, the second posts the action with
// the id that came back. For the app name "game", object "level" and action "finish" and no path,
// they go to "/me/objects/game:level" and "/me/game:finish", the latter with {"level": id}.
Promise<Value> FacebookAPI::openGraph(const std::string& title, const std::string& image,
                                      const std::string& description, const std::string& action,
                                      const std::string& object, const std::optional<std::string>& path) {
    if (!appId || appId->empty() || !appName || appName->empty())
        return Promise<Value>::rejectedWith(std::string(Err::FACEBOOK_INVALID_APPID));
    if (!openGraphEnabled())
        return Promise<Value>::rejectedWith(std::string(Err::FACEBOOK_OPENGRAPH_DISABLED));
    const Value posted = {{"app_id", *appId}, {"title", title}, {"image", image}, {"description", description}};
    const std::string objectPath = path.value_or(*appName + ":");
    const std::string actionPath = "/me/" + *appName + ":" + action;
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    graph("/me/objects/" + objectPath + object, Value{{"object", posted.dump()}}, "post")
        .then(
            [this, life, done, actionPath, object](const Value& reply) {
                if (life.expired())
                    return;
                const auto id = reply.is_object() ? reply.find("id") : reply.end();
                if (id == reply.end() || id->is_null()) {
                    done.reject(Err(Err::REQUEST_INVALID_DATA, reply));
                    return;
                }
                graph(actionPath, Value{{object, *id}}, "post")
                    .then([done](const Value& result) { done.resolve(result); },
                          [done](const Reason& reason) { done.reject(reason); });
            },
            [this, life, done](const Reason& reason) {
                if (!life.expired()) {
                    log().warn("openGraph: failed", redact(reason.message()));
                    const Err* err = reason.as<Err>();
                    const bool timedOut = err && err->message() == Err::TIMEOUT;
                    // A time-out or an expired session says nothing about whether stories are
                    // allowed, so neither sets the flag. The expired session is compared by
                    // message because graph() rejects it with a bare text. A failure of the second
                    // post does not come through here.
                    if (!timedOut && reason.message() != Err::SESSION_EXPIRED) {
                        log().warn("openGraph: failed and forbidden");
                        openGraphRequestFailed_ = true;
                    }
                }
                done.reject(reason);
            });
    return done.promise();
}

// Sends one call and decodes its JSON reply. An expired session, a missing endpoint, a time-out, a
// failed connection, an error status and an unreadable reply each end in a rejection. A reply that
// comes after the service was destroyed is dropped.
Promise<Value> FacebookAPI::graph(const std::string& uri, Value params, const std::string& method, double timeout) {
    if (!isSessionValid())
        return Promise<Value>::rejectedWith(std::string(Err::SESSION_EXPIRED));
    if (graphUrl_.empty()) {
        log().error("graph: no graph endpoint", uri);
        return Promise<Value>::rejectedWith(Err(Err::REQUEST_FAILED, uri));
    }
    if (!params.is_object())
        params = Value::object();
    // The session check above has made sure that the token is there.
    params["access_token"] = *accessToken_;
    // Every call goes out as an HTTP GET; another verb travels as a parameter, so a deletion
    // carries method=delete.
    if (method != "get")
        params["method"] = method;

    std::string address = StringUtils::addParametersToUrl(graphUrl_ + graphPrefix.value_or("") + uri, params, textOf);
    // The log gets a copy with the token masked. The full address contains the real one and must
    // stay out of the log.
    Value shown = params;
    shown["access_token"] = std::string(SecretFilter::MASK);
    log().info("graph:", method, uri, shown);

    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    // A zero or negative time-out is passed on as 0, and a fraction is cut off.
    Http::request("GET", address, nullptr, false, timeout > 0 ? static_cast<unsigned>(timeout) : 0)
        .then(
            [this, life, done, uri](const Value& reply) {
                if (life.expired())
                    return;
                // Covers a reply that is not a text as well as a text that is not JSON.
                try {
                    done.resolve(JSONUtils::parse(reply.get<std::string>()));
                } catch (const std::exception&) {
                    log().warn("graph: not JSON", uri);
                    done.reject(Err(Err::REQUEST_INVALID_DATA, uri));
                }
            },
            [this, life, done, uri](const Reason& reason) {
                if (life.expired())
                    return;
                const auto* event = reason.as<HttpErrorEvent>();
                if (event && event->type() == HttpErrorEvent::TIMEOUT) {
                    log().warn("graph: timed out", uri);
                    done.reject(Err(Err::TIMEOUT, uri));
                    return;
                }
                // No status means that no HTTP answer arrived, so the error text of the connection
                // is all there is to report.
                if (!event || !event->status()) {
                    const std::string why = event ? event->text() : reason.message();
                    log().warn("graph: failed", uri, why);
                    done.reject(Err(Err::REQUEST_FAILED, Value{{"uri", uri}, {"error", why}}));
                    return;
                }
                Value data{{"uri", uri}, {"status", event->status()}};
                // The service's own error is an extra: it is masked as text and parsed again. If
                // the body or the masked text is not JSON, the rejection still carries the uri and
                // the status.
                try {
                    const Value decoded = JSONUtils::parse(event->body());
                    if (decoded.is_object() && decoded.contains("error"))
                        data["error"] = Value::parse(redact(decoded["error"].dump()));
                } catch (const std::exception&) {
                }
                log().warn("graph: refused", uri, event->status());
                done.reject(Err(Err::REQUEST_FAILED, std::move(data)));
            });
    return done.promise();
}

void FacebookAPI::dispose() {
    signalRequestReceived.removeAll();
    // Emptied before the folder is disposed, so a load that ends through the disposal finds no
    // entry to remove.
    picturesDeferred_.clear();
    if (folder_)
        folder_->dispose();
    ExternalBaseAPI::dispose();
}

Log& FacebookAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.facebook.FacebookAPI"));
    return log;
}

} // namespace orvane
