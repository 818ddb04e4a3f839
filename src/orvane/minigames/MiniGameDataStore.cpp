/*
 * Loads, saves and publishes versioned content entries over HTTP and remembers in cache_ what came
 * back. Requests first pass through session() for a sid, then through send(), and the reply is
 * checked and unwrapped before it reaches the cache or the caller. The cache drives saving: the
 * version it holds for a key is the one a save is based on, so a load before a save decides
 * whether the server sees a conflict. init() has to run before the store can open a session of its
 * own. Continuations hold a life token beside the raw this and test it before they touch members,
 * because a reply can arrive after the store is gone.
 */
#include "orvane/minigames/MiniGameDataStore.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/utils/JSONUtils.h"

#include <charconv>
#include <exception>
#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameDataStore"));
    return log;
}

// The server's code for a save based on a version that is no longer current. save() compares it
// with the code of the failure to choose between asking the player and failing.
constexpr std::string_view DATA_EXPIRED = "data.expired";

// The code of a refusal envelope: its error's message, or the error itself when it is text.
std::string codeOf(const Value& reply) {
    // Works on an object reply; refusal() checks that before calling. An empty result stands for
    // no usable code, and refusal() then falls back to a general one.
    const auto error = reply.find("error");
    if (error == reply.end())
        return {};
    if (error->is_object()) {
        const auto message = error->find("message");
        return message == error->end() ? std::string() : JSONUtils::toText(*message);
    }
    return JSONUtils::toText(*error);
}

// A reply that is not an object counts as refused, so callers may use find on it once this returns
// false. An "error" field that is present but null still means success.
bool isRefusal(const Value& reply) {
    if (!reply.is_object())
        return true;
    const auto error = reply.find("error");
    return error != reply.end() && !error->is_null();
}

// A refusal carries the whole reply; its code is what callers and the conflict check read.
Err refusal(const Value& reply) {
    // For {"error": {"message": "data.expired"}} the Err's message becomes "data.expired", which
    // is what save() later matches. A reply without a code gets REQUEST_INVALID_DATA instead, so
    // the Err is not left with an empty message.
    std::string code = reply.is_object() ? codeOf(reply) : std::string();
    return Err(code.empty() ? Err::REQUEST_INVALID_DATA : std::string_view(code), reply);
}

// An Err is read through its own message because that holds the bare code; other reasons give
// their general message.
std::string codeOf(const Reason& reason) {
    if (const auto* err = reason.as<Err>())
        return err->message();
    return reason.message();
}

// Reads a JSON number as a version. Unsigned is tested first because a signed read could not hold
// its upper range; a negative number becomes 0, and so does any other kind of value, text
// included. That is why unwrap() turns version text into a number before the entry is cached.
std::uint64_t versionOf(const Value& version) {
    if (version.is_number_unsigned())
        return version.get<std::uint64_t>();
    if (version.is_number_integer())
        return version.get<std::int64_t>() > 0 ? static_cast<std::uint64_t>(version.get<std::int64_t>()) : 0;
    return 0;
}

} // namespace

void MiniGameDataStore::init(const std::string& restUrl, std::optional<std::string> prefix) {
    // Requests already under way belong to the previous transport; later ones use this one. The
    // session, the cache and the live setting are not reset here.
    http_ = std::make_shared<HttpServer>(restUrl);
    http_->amf = true;
    prefix_ = std::move(prefix);
}

// The counterpart of the prefix removal in unwrap(): callers and cache_ use the bare key, and the
// prefix exists only on the wire. Change both together, or loaded entries are cached under names
// that nobody asks for.
std::string MiniGameDataStore::wireKey(const std::string& key) const {
    return prefix_ ? *prefix_ + "/" + key : key;
}

// With the prefix "p", {"a": 3, "b": 0} becomes "p/a:3,p/b". A version of 0 is left off, which
// asks for the newest or live one. Anything but an object gives an empty text.
std::string MiniGameDataStore::keysText(const Value& versions) const {
    std::string text;
    if (!versions.is_object())
        return text;
    for (const auto& [key, version] : versions.items()) {
        if (!text.empty())
            text += ",";
        text += wireKey(key);
        // versionOf() also maps unusable versions to 0, so such a key is sent without a version.
        if (const std::uint64_t v = versionOf(version); v != 0)
            text += ":" + std::to_string(v);
    }
    return text;
}

Promise<Value> MiniGameDataStore::send(const std::string& method, const std::string& uri, Value fields) {
    // Without a transport the answer is an envelope with an error rather than a rejection, so
    // callers need a single path: isRefusal() catches it in save() and publish(), and
    // getAllByVersion() finds no list in it.
    if (!http_) {
        log().warn("send: no transport", uri);
        return Promise<Value>::resolvedWith(Value{{"error", {{"message", Err::REQUEST_FAILED}}}});
    }
    return http_->request(method, uri, fields, REQUEST_TIMEOUT_MS, true);
}

std::optional<std::string> MiniGameDataStore::sessionCode() const {
    // A missing or null `c` gives none, and session() then leaves the field out of its request.
    if (const auto c = game->config.find("c"); c != game->config.end() && !c->is_null())
        return JSONUtils::toText(*c);
    return std::nullopt;
}

// Picks the sid in a fixed order: the member's current one, the one remembered in sid_, the
// request already under way, and last a new request. The member is looked at on each call, so a
// login takes effect from the next request without anything being reset.
Promise<std::string> MiniGameDataStore::session() {
    if (game->member && usesMemberSession()) {
        if (const auto& sid = game->member->me()->sid; sid && !sid->empty()) {
            sid_ = *sid;
            return Promise<std::string>::resolvedWith(*sid);
        }
    }
    if (sid_)
        return Promise<std::string>::resolvedWith(*sid_);
    // Calls made while "/connect" is still unanswered share its promise, so several loads started
    // together open one session instead of one each.
    if (opening_)
        return *opening_;
    if (!http_)
        return Promise<std::string>::rejectedWith(Err(Err::REQUEST_FAILED));

    Value fields = Value{{"version", 0}};
    if (const std::optional<std::string> c = sessionCode())
        fields["c"] = *c;
    std::weak_ptr<void> life = lifeToken();
    Promise<std::string> opening =
        http_->request("POST", "/connect", fields, REQUEST_TIMEOUT_MS)
            .then(
                [this, life](const Value& data) -> Promise<std::string> {
                    // Cleared before the reply is checked, so that a reply without a sid does not
                    // leave a finished promise behind for later calls to pick up.
                    if (!life.expired())
                        opening_.reset();
                    const Value sid = data.is_object() ? data.value("sid", Value()) : Value();
                    if (!sid.is_string() || sid.get_ref<const std::string&>().empty())
                        return Promise<std::string>::rejectedWith(
                            Err(Err::REQUEST_INVALID_DATA, "the content session reply has no sid"));
                    if (!life.expired())
                        sid_ = sid.get<std::string>();
                    // Resolves from the local value even when the store is gone; the callers' next
                    // step tests the life token itself and rejects with CANCELLED.
                    return Promise<std::string>::resolvedWith(sid.get<std::string>());
                },
                [this, life](const Reason& reason) -> Promise<std::string> {
                    // The next request opens another session.
                    if (!life.expired())
                        opening_.reset();
                    return Promise<std::string>::rejectedWith(reason);
                });
    opening_ = opening;
    return opening;
}

// Brings a server entry into the form the cache holds: bare key, parsed data, numeric version.
// Fields that are missing or not text stay as they are, so an entry already in that form passes
// through unchanged, apart from a prefix on its key.
Value MiniGameDataStore::unwrap(Value entry) const {
    if (const auto key = entry.find("key"); key != entry.end() && key->is_string()) {
        const std::string& text = key->get_ref<const std::string&>();
        // The "/" after the prefix must match too: with the prefix "en", "en/menu" becomes "menu"
        // but "english" stays whole. The size test comes first so that the character after the
        // prefix exists.
        if (prefix_ && text.size() > prefix_->size() && text.compare(0, prefix_->size(), *prefix_) == 0 &&
            text[prefix_->size()] == '/')
            *key = text.substr(prefix_->size() + 1);
    }
    if (const auto data = entry.find("data"); data != entry.end() && data->is_string()) {
        try {
            *data = JSONUtils::parse(data->get_ref<const std::string&>());
        } catch (const std::exception&) {
            // Kept as the text it came as.
        }
    }
    if (const auto version = entry.find("version"); version != entry.end() && version->is_string()) {
        const std::string& text = version->get_ref<const std::string&>();
        std::uint64_t parsed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // Leading digits are enough: "12" gives 12. Text without them, or a number too large for
        // 64 bits, stays text, and versionOf() then reads it as 0.
        if (ec == std::errc() && end != text.data())
            *version = parsed;
    }
    return entry;
}

Promise<Value> MiniGameDataStore::get(const std::string& key, std::uint64_t version) {
    // at(key) finds the key because getAllByVersion() rejects when a requested key has no data.
    return getAllByVersion(Value{{key, version}}).then([key](const Value& result) -> Value { return result.at(key); });
}

Promise<Value> MiniGameDataStore::getAll(const std::vector<std::string>& keys) {
    Value versions = Value::object();
    // Keys given twice fall together here, as the object holds each name once.
    for (const std::string& key : keys)
        versions[key] = 0;
    return getAllByVersion(versions);
}

Promise<Value> MiniGameDataStore::getAllByVersion(const Value& versions) {
    const std::string keys = keysText(versions);
    // The bare names are kept beside the wire text, because the entries are compared with them
    // after unwrap() has taken the prefix off.
    std::vector<std::string> asked;
    if (versions.is_object())
        for (const auto& [key, version] : versions.items())
            asked.push_back(key);
    std::weak_ptr<void> life = lifeToken();
    return session()
        .then([this, life, keys](const std::string& sid) -> Promise<Value> {
            if (life.expired())
                return Promise<Value>::rejectedWith(Err::CANCELLED);
            return send("GET", "/data", Value{{"keys", keys}, {"live", live_ ? "true" : "false"}, {"sid", sid}});
        })
        .then([this, life, keys, asked](const Value& reply) -> Value {
            const Value* list = nullptr;
            if (reply.is_object())
                if (const auto data = reply.find("data"); data != reply.end() && data->is_array())
                    list = &*data;
            // No list means that the whole load failed, whether the server refused, the exchange
            // failed or the reply had another shape. This needs no member, so it may come before
            // the life check.
            if (!list)
                throw Reason(COULD_NOT_LOAD + keys);
            if (life.expired())
                throw Reason(Err::CANCELLED);
            Value result = Value::object();
            for (const Value& item : *list) {
                if (!item.is_object())
                    continue;
                Value entry = unwrap(item);
                const auto key = entry.find("key");
                if (key == entry.end() || !key->is_string())
                    continue;
                const std::string name = key->get<std::string>();
                // The data is copied out before the next line moves the entry into the cache, and
                // the name was copied for the same reason. Swapping the two lines would read a
                // moved-from value.
                result[name] = entry.contains("data") ? entry["data"] : Value();
                cache_[name] = std::move(entry);
            }
            // Runs after all entries are cached, so one missing key fails the call but the others
            // keep their cached versions. Null and empty text count as missing; 0, false and an
            // empty object count as loaded.
            for (const std::string& key : asked) {
                const auto found = result.find(key);
                if (found == result.end() || found->is_null() ||
                    (found->is_string() && found->get_ref<const std::string&>().empty())) {
                    log().warn("get: failed to load", key);
                    throw Err(Err::NOT_FOUND, key);
                }
            }
            return result;
        });
}

std::uint64_t MiniGameDataStore::getVersion(const std::string& key) const {
    const auto found = cache_.find(key);
    if (found == cache_.end())
        return 0;
    const auto version = found->second.find("version");
    return version == found->second.end() ? 0 : versionOf(*version);
}

std::uint64_t MiniGameDataStore::getPreviousVersion(const std::string& key, std::int64_t version) const {
    // -1 stands for the cached version: with 5 cached the result is 4. Versions 1 and 0 both give
    // 0, which means that there is no earlier one; passed on to get() it would ask for the newest
    // or live one.
    const std::int64_t base = version == -1 ? static_cast<std::int64_t>(getVersion(key)) : version;
    return base <= 0 ? 0 : static_cast<std::uint64_t>(base - 1);
}

bool MiniGameDataStore::isLive(const std::string& key) const {
    const auto found = cache_.find(key);
    if (found == cache_.end())
        return false;
    const auto live = found->second.find("live");
    // False also covers a key that is not cached and a "live" field that is not a boolean.
    return live != found->second.end() && live->is_boolean() && live->get<bool>();
}

Value MiniGameDataStore::getCachedVersions(const std::vector<std::string>& keys) const {
    Value out = Value::object();
    for (const std::string& key : keys) {
        // Checked here because getVersion() answers 0 for an unknown key, and 0 in the result
        // would read as the newest version when it is passed to publish() or getAllByVersion().
        if (!cache_.contains(key))
            throw std::logic_error("MiniGameDatastore.getCachedVersions: not in cache " + key);
        out[key] = getVersion(key);
    }
    return out;
}

Promise<Value> MiniGameDataStore::save(const std::string& key, const Value& data) {
    // The base version is taken when save() is called, not when the session is ready, so a load
    // that ends in between does not change what this save is based on. The data travels as JSON
    // text, which unwrap() parses again in the reply.
    Value fields = Value{{"key", wireKey(key)}, {"version", getVersion(key)}, {"data", data.dump()}};
    std::weak_ptr<void> life = lifeToken();
    return session()
        .then([this, life, fields](const std::string& sid) -> Promise<Value> {
            if (life.expired())
                return Promise<Value>::rejectedWith(Err::CANCELLED);
            Value withSession = fields;
            withSession["sid"] = sid;
            return send("PUT", "/data", std::move(withSession));
        })
        .then([this, life](const Value& reply) -> Value {
            if (isRefusal(reply))
                throw refusal(reply);
            // The stored entry must name its key, since the cache is filled under the name the
            // server returned, without the prefix. Its version becomes the base of the next save.
            const auto stored = reply.find("data");
            if (stored == reply.end() || !stored->is_object() || !stored->contains("key"))
                throw Err(Err::REQUEST_INVALID_DATA, reply);
            if (life.expired())
                throw Reason(Err::CANCELLED);
            Value entry = unwrap(*stored);
            if (!entry["key"].is_string())
                throw Err(Err::REQUEST_INVALID_DATA, reply);
            const std::string name = entry["key"].get<std::string>();
            Value saved = entry.contains("data") ? entry["data"] : Value();
            cache_[name] = std::move(entry);
            log().info("save: ok");
            return saved;
        })
        .otherwise([this, life, key, data](const Reason& reason) -> Promise<Value> {
            // Sees failures of every step above, the session included. Only the expired code leads
            // to the question; the rest go on to the caller unchanged.
            log().error("save: FAILED", key, codeOf(reason));
            if (!life.expired() && codeOf(reason) == DATA_EXPIRED)
                return resolveConflict(key, data);
            return Promise<Value>::rejectedWith(reason);
        });
}

Promise<Value> MiniGameDataStore::resolveConflict(const std::string& key, const Value& data) {
    if (!game->ui)
        return Promise<Value>::rejectedWith(Err::CANCELLED);
    game->ui->hideLoadingModal();
    std::weak_ptr<void> life = lifeToken();
    return game->ui->showConfirm("Conflict with " + key + " exists.", nullptr, "Conflict", "Override", "Cancel")
        .then([this, life, key, data](bool accepted) -> Promise<Value> {
            if (life.expired() || !accepted)
                return Promise<Value>::rejectedWith(Err::CANCELLED);
            // The loaded data is not used. What counts is that the load puts the entry and its
            // version in the cache, where the next save() takes its base from.
            return get(key, 0).then(
                [this, life, key, data](const Value&) -> Promise<Value> {
                    if (life.expired())
                        return Promise<Value>::rejectedWith(Err::CANCELLED);
                    log().info("overrideSave: overriding");
                    return save(key, data);
                },
                [this, life, key, data](const Reason&) -> Promise<Value> {
                    if (life.expired())
                        return Promise<Value>::rejectedWith(Err::CANCELLED);
                    log().info("overrideSave: failed to load, ignoring and overriding");
                    // A failed reload does not stop the override the player confirmed; the save
                    // uses whatever version is cached by then. If the server answers with the
                    // expired code again, save() comes back here and the player is asked once
                    // more.
                    return save(key, data);
                });
        });
}

Promise<void> MiniGameDataStore::publish(const Value& versions) {
    const std::string keys = keysText(versions);
    std::weak_ptr<void> life = lifeToken();
    return session()
        .then([this, life, keys](const std::string& sid) -> Promise<Value> {
            if (life.expired())
                return Promise<Value>::rejectedWith(Err::CANCELLED);
            return send("POST", "/data/live", Value{{"keys", keys}, {"sid", sid}});
        })
        .then([](const Value& reply) {
            // On success the cache is left as it was, so isLive() keeps answering from the last
            // load or save of the key.
            if (isRefusal(reply))
                throw refusal(reply);
            log().info("publish: ok");
        });
}

} // namespace orvane
