// The server's settings, read from a JSON file: where things are, session idle time, keys and
// credentials, and the economy's caps and prices. Relative paths in the file are taken from its folder.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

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
};

} // namespace devserver
