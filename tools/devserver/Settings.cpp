/*
 * Turns a JSON settings file into a Settings object and answers lookups of coin caps, booster
 * prices and booster rewards. load reads and parses the file, then fromJson starts from the
 * defaults in the class and overwrites a field for each key it meets, passing values through small
 * checkers that throw on a wrong type or a too small number. An unknown key is an error too, so a
 * misspelled setting stops the load instead of leaving a default in place. The lookups only read
 * the filled maps.
 */
#include "devserver/Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// An absolute path is returned as it is. A relative one is joined to baseDir, so "content" with
// base "conf" gives "conf/content". With an empty base, as for a settings file named without a
// folder, it stays relative to the working directory.
std::filesystem::path resolve(const std::filesystem::path& baseDir, const std::string& value) {
    const std::filesystem::path p(value);
    return p.is_absolute() || baseDir.empty() ? p : baseDir / p;
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string, which the
// JSON parser in load then rejects.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A key setting holds the PEM text itself or the path of a PEM file.
std::string pemOrFile(const std::filesystem::path& baseDir, const std::string& value) {
    // rfind with position 0 only tests whether the value starts with the marker. An empty value is
    // passed on as empty, which means no key, rather than being taken for a path.
    if (value.empty() || value.rfind("-----BEGIN", 0) == 0)
        return value;
    return readFile(resolve(baseDir, value));
}

// The result refers into v, so it is valid only while that JSON value lives unchanged; the callers
// here copy from it at once. key serves only the error message.
const std::string& text(const Json& v, const char* key) {
    if (!v.is_string())
        throw std::runtime_error(std::string("settings: \"") + key + "\" must be a text");
    return v.get_ref<const std::string&>();
}

// The limit min is itself allowed. A number written with a fraction is refused even when whole: 5
// passes, 5.0 does not.
std::int64_t integer(const Json& v, const std::string& key, std::int64_t min) {
    if (!v.is_number_integer() || v.get<std::int64_t>() < min)
        throw std::runtime_error("settings: \"" + key + "\" must be an integer of at least " + std::to_string(min));
    return v.get<std::int64_t>();
}

// Both fields must come from the file, so an object naming only one of them is refused instead of
// being completed from the default. burst starts at 1, while seconds may be 0.
Settings::Throttle throttle(const Json& v, const std::string& key) {
    if (!v.is_object())
        throw std::runtime_error("settings: \"" + key + "\" must be an object with \"burst\" and \"seconds\"");
    Settings::Throttle t{0, 0};
    bool burst = false, seconds = false;
    for (const auto& [name, n] : v.items()) {
        if (name == "burst") {
            t.burst = integer(n, key + ".burst", 1);
            burst = true;
        } else if (name == "seconds") {
            t.seconds = integer(n, key + ".seconds", 0);
            seconds = true;
        } else {
            throw std::runtime_error("settings: unknown key \"" + key + "." + name + "\"");
        }
    }
    if (!burst || !seconds)
        throw std::runtime_error("settings: \"" + key + "\" needs \"burst\" and \"seconds\"");
    return t;
}

} // namespace

Settings Settings::load(const std::filesystem::path& file) {
    Json json;
    try {
        // parse_error is not a std::runtime_error, so it is translated below; a readFile failure
        // passes that catch unchanged and already names the file.
        json = Json::parse(readFile(file));
    } catch (const Json::parse_error& e) {
        throw std::runtime_error("settings: " + file.string() + " is not JSON: " + e.what());
    }
    try {
        return fromJson(json, file.parent_path());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

Settings Settings::fromJson(const Json& json, const std::filesystem::path& baseDir) {
    if (!json.is_object())
        throw std::runtime_error("settings: the file must hold one object");
    // Fields whose key is absent keep their defaults, and default paths do not go through resolve:
    // without a "db" key, dbPath stays relative to the working directory, not to baseDir.
    Settings s;
    for (const auto& [key, v] : json.items()) {
        if (key == "port") {
            s.port = static_cast<int>(integer(v, key, 0));
            if (s.port > 65535)
                throw std::runtime_error("settings: \"port\" must be at most 65535");
        } else if (key == "content") {
            s.contentDir = resolve(baseDir, text(v, "content"));
        } else if (key == "assets") {
            s.assetsDir = resolve(baseDir, text(v, "assets"));
        } else if (key == "db") {
            s.dbPath = resolve(baseDir, text(v, "db"));
        } else if (key == "sessionIdleSeconds") {
            // Keys ending in "Seconds" are stored in milliseconds: 1800 becomes 1800000, the same
            // as the default of 30 minutes.
            s.sessionIdleMs = integer(v, key, 1) * 1000;
        } else if (key == "maxBodyBytes") {
            s.maxBodyBytes = static_cast<std::size_t>(integer(v, key, 1024));
        } else if (key == "threads") {
            s.threads = static_cast<int>(integer(v, key, 1));
        } else if (key == "requestReadSeconds") {
            s.requestReadMs = integer(v, key, 1) * 1000;
        } else if (key == "idleSeconds") {
            s.idleMs = integer(v, key, 1) * 1000;
        } else if (key == "maxConnections") {
            s.maxConnections = static_cast<std::size_t>(integer(v, key, 1));
        } else if (key == "maxConnectionsPerPeer") {
            s.maxConnectionsPerPeer = static_cast<std::size_t>(integer(v, key, 1));
        } else if (key == "keptReplies") {
            s.keptReplies = integer(v, key, 1);
        } else if (key == "maxObjectMembers") {
            s.maxObjectMembers = static_cast<std::size_t>(integer(v, key, 16));
        } else if (key == "maxMemberDataBytes") {
            s.maxMemberDataBytes = static_cast<std::size_t>(integer(v, key, 1024));
        } else if (key == "maxSessionsPerMember") {
            s.maxSessionsPerMember = integer(v, key, 1);
        } else if (key == "maxPushTokensPerMember") {
            s.maxPushTokensPerMember = integer(v, key, 1);
        } else if (key == "pollingMaxMessages") {
            s.pollingMaxMessages = integer(v, key, 1);
        } else if (key == "pollingMaxBytes") {
            s.pollingMaxBytes = static_cast<std::size_t>(integer(v, key, 1024));
        } else if (key == "contentMaxKeys") {
            s.contentMaxKeys = static_cast<std::size_t>(integer(v, key, 3));
        } else if (key == "contentMaxReplyBytes") {
            s.contentMaxReplyBytes = static_cast<std::size_t>(integer(v, key, 1024));
        } else if (key == "inboxMaxRecipients") {
            s.inboxMaxRecipients = static_cast<std::size_t>(integer(v, key, 1));
        } else if (key == "chatKeptItems") {
            s.chatKeptItems = integer(v, key, 1);
        } else if (key == "friendScorePaths") {
            if (!v.is_array())
                throw std::runtime_error("settings: \"friendScorePaths\" must be a list of texts");
            // The list replaces the default one, so "levels.score" has to be listed again to stay
            // in it, and an empty list leaves no path.
            s.friendScorePaths.clear();
            for (const Json& path : v)
                s.friendScorePaths.push_back(text(path, "friendScorePaths"));
        } else if (key == "maxErrorReportBytes") {
            s.maxErrorReportBytes = static_cast<std::size_t>(integer(v, key, 1024));
        } else if (key == "throttles") {
            if (!v.is_object())
                throw std::runtime_error("settings: \"throttles\" must be an object");
            for (const auto& [name, t] : v.items()) {
                // Chooses the field to fill by name; a new Throttle field needs a line here or its
                // key is refused. Throttles not named in the object keep their defaults.
                Throttle* into = name == "newMembers"        ? &s.newMembers
                                 : name == "errorReports"    ? &s.errorReports
                                 : name == "editorGuesses"   ? &s.editorGuesses
                                 : name == "levelCredits"    ? &s.levelCredits
                                 : name == "contentSessions" ? &s.contentSessions
                                 : name == "chatSends"       ? &s.chatSends
                                 : name == "inboxSends"      ? &s.inboxSends
                                                             : nullptr;
                if (!into)
                    throw std::runtime_error("settings: unknown key \"throttles." + name + "\"");
                *into = throttle(t, "throttles." + name);
            }
        } else if (key == "guildMembersMax") {
            s.guildMembersMax = integer(v, key, 1);
        } else if (key == "giftCooldownMs") {
            // Given in milliseconds already, so it is not multiplied; 0 is accepted.
            s.giftCooldownMs = integer(v, key, 0);
        } else if (key == "maxQuantity") {
            s.maxQuantity = integer(v, key, 1);
        } else if (key == "boosterRewards") {
            if (!v.is_object())
                throw std::runtime_error("settings: \"boosterRewards\" must be an object");
            // Giving this key drops the built-in "tasks" table as well, so the file must list
            // every reason that is still to be credited.
            s.boosterRewards.clear();
            for (const auto& [reason, table] : v.items()) {
                if (reason == "purchase" || !table.is_object())
                    throw std::runtime_error("settings: \"boosterRewards." + reason +
                                             "\" must be an object, and purchases are priced in \"boosterPrices\"");
                // Counts start at 1 because boosterReward returns 0 for a type that may not be
                // credited.
                for (const auto& [type, n] : table.items())
                    s.boosterRewards[reason][type] = integer(n, "boosterRewards." + reason + "." + type, 1);
            }
        } else if (key == "linkTokenSeconds") {
            s.linkTokenMs = integer(v, key, 1) * 1000;
        } else if (key == "codeKey") {
            s.codeKey = text(v, "codeKey");
        } else if (key == "storePublicKey") {
            // The key text is read now, so a missing PEM file stops the load, whereas the private
            // key settings below only store a path and do not open the file.
            s.storePublicKeyPem = pemOrFile(baseDir, text(v, "storePublicKey"));
        } else if (key == "verifPublicKey") {
            s.verifPublicKeyPem = pemOrFile(baseDir, text(v, "verifPublicKey"));
        } else if (key == "verifPrivateKeyPath") {
            s.verifPrivateKeyPath = resolve(baseDir, text(v, "verifPrivateKeyPath"));
        } else if (key == "storePrivateKeyPath") {
            s.storePrivateKeyPath = resolve(baseDir, text(v, "storePrivateKeyPath"));
        } else if (key == "editorCredential") {
            s.editorCredential = text(v, "editorCredential");
        } else if (key == "applicationId") {
            s.applicationId = text(v, "applicationId");
        } else if (key == "serverId") {
            s.serverId = text(v, "serverId");
        } else if (key == "coinCaps") {
            if (!v.is_object())
                throw std::runtime_error("settings: \"coinCaps\" must be an object");
            for (const auto& [capKey, cap] : v.items()) {
                if (capKey == "default") {
                    s.coinCapDefault = integer(cap, "coinCaps.default", 0);
                } else if (capKey == "levels" && cap.is_object()) {
                    // A cap of 0 is valid and differs from having no entry: coinCap returns 0 for
                    // such a level instead of the default.
                    for (const auto& [level, n] : cap.items())
                        s.coinCapLevels[level] = integer(n, "coinCaps.levels." + level, 0);
                } else {
                    throw std::runtime_error("settings: unknown key \"coinCaps." + capKey + "\"");
                }
            }
        } else if (key == "boosterPrices") {
            if (!v.is_object())
                throw std::runtime_error("settings: \"boosterPrices\" must be an object");
            s.boosterPrices.clear();
            for (const auto& [size, table] : v.items()) {
                std::int64_t n = 0;
                // JSON keys are texts, so the pack size is parsed here. stoll stops at the first
                // character that does not fit: "3x" gives 3 with used 1 against a length of 2 and
                // is refused. Its own failures, no number or out of range, are kinds of
                // std::logic_error like the exception thrown here, so one catch covers them all.
                try {
                    std::size_t used = 0;
                    n = std::stoll(size, &used);
                    if (used != size.size() || n < 1)
                        throw std::invalid_argument(size);
                } catch (const std::logic_error&) {
                    throw std::runtime_error("settings: \"boosterPrices\" keys are pack sizes, not \"" + size + "\"");
                }
                if (!table.is_object())
                    throw std::runtime_error("settings: \"boosterPrices." + size + "\" must be an object");
                for (const auto& [type, price] : table.items())
                    s.boosterPrices[n][type] = integer(price, "boosterPrices." + size + "." + type, 1);
            }
        } else {
            // linkTokenSkewMs and testMode have no branch above, so naming either in the file ends
            // here as well.
            throw std::runtime_error("settings: unknown key \"" + key + "\"");
        }
    }
    return s;
}

std::int64_t Settings::coinCap(const std::string& levelId) const {
    const auto it = coinCapLevels.find(levelId);
    return it == coinCapLevels.end() ? coinCapDefault : it->second;
}

// Both the reason and the type must have an entry; unlike prices, rewards have no "default" row to
// fall back on.
std::int64_t Settings::boosterReward(const std::string& reason, const std::string& type) const {
    const auto table = boosterRewards.find(reason);
    if (table == boosterRewards.end())
        return 0;
    const auto it = table->second.find(type);
    return it == table->second.end() ? 0 : it->second;
}

// Falls back to "default" within the same pack size, never to another size. With the built-in
// table a pack of 3 costs 2900 for "killVertical" and 1900 for "bomb", a pack of 1 costs 900 for
// either, and size 2 gives 0. The type name is not checked, so an unknown one gets the default
// price too.
std::int64_t Settings::boosterPrice(const std::string& type, std::int64_t packSize) const {
    const auto table = boosterPrices.find(packSize);
    if (table == boosterPrices.end())
        return 0;
    auto it = table->second.find(type);
    if (it == table->second.end())
        it = table->second.find("default");
    return it == table->second.end() ? 0 : it->second;
}

} // namespace devserver
