// The server's settings, read from a JSON file: where things are, session idle time, connection and
// request limits, keys and credentials, and the economy's caps, prices and rates. Relative paths in the
// file are taken from its folder.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace devserver {

class Settings {
public:
    int port = 0;
    std::filesystem::path contentDir = "content";
    std::filesystem::path assetsDir = "assets";
    std::filesystem::path dbPath = "devserver.sqlite";
    std::int64_t sessionIdleMs = 30 * 60 * 1000;
    std::size_t maxBodyBytes = std::size_t(2) << 20;
    int threads = 32;
    // A request must arrive whole within this time of its first byte; a kept connection may stay idle so long.
    std::int64_t requestReadMs = 10000;
    std::int64_t idleMs = 2000;
    std::size_t maxConnections = 512;
    std::size_t maxConnectionsPerPeer = 128;
    // Replies kept per session for repeated qids; the client retries only its latest request.
    std::int64_t keptReplies = 8;
    // Members one object of a request's JSON may hold (the client's own reader allows as many), and the
    // size of a member's stored game state as JSON text.
    std::size_t maxObjectMembers = 10000;
    std::size_t maxMemberDataBytes = std::size_t(2) << 20;
    // Sessions a member holds (a new login forgets the least recently used) and push tokens (the least
    // recently set go).
    std::int64_t maxSessionsPerMember = 16;
    std::int64_t maxPushTokensPerMember = 8;
    // Server messages one reply carries, and their size as JSON text (the first always goes); the rest
    // follow with later replies, oldest first.
    std::int64_t pollingMaxMessages = 100;
    std::size_t pollingMaxBytes = 512 * 1024;
    // Keys one content read may name, and the size of the documents it answers.
    std::size_t contentMaxKeys = 100;
    std::size_t contentMaxReplyBytes = std::size_t(8) << 20;
    // Distinct names in the recipients of one inbox message ("guild" counts as one).
    std::size_t inboxMaxRecipients = 50;
    // The newest chat items kept per guild.
    std::int64_t chatKeptItems = 200;
    // The dotted paths of a member's saved data that friends may read as scores: the friends ranking's
    // field.
    std::vector<std::string> friendScorePaths = {"levels.score"};

    // A bucket per peer: `burst` at once, then one more every `seconds`.
    struct Throttle {
        std::int64_t burst;
        std::int64_t seconds;
    };
    Throttle newMembers{64, 1};
    Throttle errorReports{10, 6};
    // Only failed guesses of the editor credential count.
    Throttle editorGuesses{5, 10};
    // Content-store sessions opened without a member, per peer.
    Throttle contentSessions{64, 1};
    // Per member: chat messages posted and inbox messages sent.
    Throttle chatSends{20, 2};
    Throttle inboxSends{10, 6};
    // The largest error report kept (the client cuts its log to 150000 characters).
    std::size_t maxErrorReportBytes = 640 * 1024;
    // Test-only endpoints; set from the command line, never from the file.
    bool testMode = false;

    // PEM texts of the public keys; empty when not configured, which refuses the checks that need them.
    std::string storePublicKeyPem;
    std::string verifPublicKeyPem;
    // Read by the desktop doubles that sign test tokens and purchases; the server never opens them.
    std::filesystem::path verifPrivateKeyPath;
    std::filesystem::path storePrivateKeyPath;
    // The content store's editor credential; empty: nobody may write content.
    std::string editorCredential;

    std::string applicationId = "orvane.pwk";
    std::string serverId = "48";

    // Coins a level may credit per won run: per level id, else the default.
    std::int64_t coinCapDefault = 5000;
    std::map<std::string, std::int64_t> coinCapLevels;
    // Credited level successes per member: a bucket of `burst`, one more every `seconds` of server time.
    Throttle levelCredits{100, 10};
    // No quantity of a member action may be larger than this, either way.
    std::int64_t maxQuantity = 1000000000;
    // The largest pack each reason of "booster/add" other than a purchase may credit: reason -> type -> count.
    std::map<std::string, std::map<std::string, std::int64_t>> boosterRewards = {
        {"tasks", {{"bomb", 3}, {"killOne", 3}, {"duo", 3}, {"killHorizontal", 3}, {"flies", 3}, {"killVertical", 3}}},
    };

    // How long a link token is good for after it was issued (and how far ahead of the server's clock it may be).
    std::int64_t linkTokenMs = 10 * 60 * 1000;
    std::int64_t linkTokenSkewMs = 60 * 1000;
    // The key of the codes handed over with an account (HMAC-SHA256); empty: a random key for each run.
    std::string codeKey;

    // Members a guild may hold.
    std::int64_t guildMembersMax = 50;
    // The time after an applied gift confirmation during which no other from that sender and type applies.
    std::int64_t giftCooldownMs = 86400000;

    // Pack prices in coins: pack size -> booster type -> price, "default" for the types without an entry.
    std::map<std::int64_t, std::map<std::string, std::int64_t>> boosterPrices = {
        {1, {{"default", 900}}},
        {3, {{"default", 1900}, {"killHorizontal", 2900}, {"killVertical", 2900}}},
    };

    // Throws std::runtime_error naming the file and the key for a missing file, broken JSON, an unknown key
    // or a value of the wrong type.
    static Settings load(const std::filesystem::path& file);
    static Settings fromJson(const nlohmann::ordered_json& json, const std::filesystem::path& baseDir);

    std::int64_t coinCap(const std::string& levelId) const;
    // 0 when the pack has no price.
    std::int64_t boosterPrice(const std::string& type, std::int64_t packSize) const;
    // 0 when the reason may not credit that type.
    std::int64_t boosterReward(const std::string& reason, const std::string& type) const;
};

} // namespace devserver
