// The client of the versioned content store: its own transport on the content address (AMF3 replies,
// no default fields), a session (the member's when logged in, else one the store opens with the
// configuration's `c`, read at that moment so that an editor build can enter its credential at run
// time), loads of keys at given versions or at their newest (or live) one, a cache of every entry
// loaded or saved, saves based on the cached version with a confirmation when someone saved a newer
// one, and publishing. Its requests bypass the REST queue and give up after REQUEST_TIMEOUT_MS.
#pragma once

#include "orvane/communication/HttpServer.h"
#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class MiniGameDataStore : public MiniGameController {
public:
    static constexpr unsigned REQUEST_TIMEOUT_MS = 20000;
    static constexpr const char* COULD_NOT_LOAD = "MiniGameDataStore: could not load ";

    explicit MiniGameDataStore(MiniGame* game) : MiniGameController(game) {}

    // A new transport on that address; every key on the wire is then prefix + "/" + key.
    void init(const std::string& restUrl, std::optional<std::string> prefix = std::nullopt);
    const std::shared_ptr<HttpServer>& http() const { return http_; }
    const std::optional<std::string>& prefix() const { return prefix_; }
    // True (the default) loads live versions, false the newest ones.
    void setLive(bool live) { live_ = live; }
    bool live() const { return live_; }

    // The key's data; version 0 is the newest (or live) one.
    Promise<Value> get(const std::string& key, std::uint64_t version = 0);
    // Key → data, each at version 0.
    Promise<Value> getAll(const std::vector<std::string>& keys);
    // Key → data for an object key → version, asked in its key order. Fails with COULD_NOT_LOAD + the
    // keys text when the reply holds no list, or with Err "notFound" (data: the key) when a requested
    // key came back without data; the entries that did come back are cached either way.
    Promise<Value> getAllByVersion(const Value& versions);

    // The cached version; 0 when not cached.
    std::uint64_t getVersion(const std::string& key) const;
    // One below the given version (the cached one for -1); 0 at or below 0.
    std::uint64_t getPreviousVersion(const std::string& key, std::int64_t version = -1) const;
    bool isLive(const std::string& key) const;
    // Key → cached version; throws std::logic_error for a key not in the cache.
    Value getCachedVersions(const std::vector<std::string>& keys) const;

    // A new version of the key, based on the cached one; resolves with the stored data. A refusal fails
    // with an Err of the server's code carrying the whole reply; "data.expired" first asks whether to
    // override, which reloads the key and saves again, or fails with "cancelled".
    Promise<Value> save(const std::string& key, const Value& data);
    // Makes the given versions (object key → version, 0: the newest) the live ones.
    Promise<void> publish(const Value& versions);

protected:
    // Later keys go on the wire under that prefix (none: as they are).
    void setPrefix(std::optional<std::string> prefix) { prefix_ = std::move(prefix); }
    // Whether the logged-in member's session serves the store; when not, the store opens its own.
    virtual bool usesMemberSession() const { return true; }
    // The login code `c` its own session opens with: the configuration's, read each time.
    virtual std::optional<std::string> sessionCode() const;

private:
    // key, or prefix + "/" + key.
    std::string wireKey(const std::string& key) const;
    // The keys joined by ",", each on the wire and followed by ":" + its version when that is not 0.
    std::string keysText(const Value& versions) const;
    Promise<std::string> session();
    // One request on the transport, answered with the whole envelope (a failed exchange reads as the
    // envelope of "request.failed").
    Promise<Value> send(const std::string& method, const std::string& uri, Value fields);
    // The entry with the prefix taken off its key and its data and version read from text.
    Value unwrap(Value entry) const;
    Promise<Value> resolveConflict(const std::string& key, const Value& data);

    std::shared_ptr<HttpServer> http_;
    std::optional<std::string> prefix_;
    bool live_ = true;
    std::optional<std::string> sid_;
    std::optional<Promise<std::string>> opening_;
    std::map<std::string, Value> cache_;
};

} // namespace orvane
