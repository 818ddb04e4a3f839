// The versioned content store: entries (key, version, data, live) with one live version per key. Files
// under the content folder are imported as version 1 of their key at start; editor sessions save new
// versions and publish them, every other session reads live versions only. An episodes configuration
// the game could not start on is refused at import, save and publish (EpisodesCheck); every other
// document the game reads is checked before it is published (ContentCheck).
// Every call but importFolder runs inside the caller's transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

class ContentStore {
public:
    explicit ContentStore(Database& db) : db_(db) {}

    // Keys are made of letters, digits and "_", ".", "/", "-", with no ".." segment.
    static bool validKey(std::string_view key);
    // "k1,k2:12": the keys with their versions (0: newest or live); refuses a bad list with ApiError.
    static std::vector<std::pair<std::string, std::int64_t>> parseKeys(std::string_view text);
    // The list with each (key, version) once, where it first came.
    static std::vector<std::pair<std::string, std::int64_t>>
    distinct(std::vector<std::pair<std::string, std::int64_t>> keys);

    // Each "*.json" below the folder, except the plainly served "config" and "lang" folders, becomes
    // version 1 of the key named by its path without ".json". Throws std::runtime_error naming a broken file.
    void importFolder(const std::filesystem::path& folder);

    // The entries found, in the order asked; a key or version not found (or not visible) is left out. More
    // than maxKeys keys, or documents of more than maxBytes as JSON text, refuse with "request.invalidData".
    nlohmann::ordered_json load(const std::vector<std::pair<std::string, std::int64_t>>& keys, bool liveOnly,
                                std::size_t maxKeys = std::numeric_limits<std::size_t>::max(),
                                std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // base: the version the change was made on; anything but the newest is "data.expired".
    nlohmann::ordered_json save(const std::string& key, std::int64_t base, const nlohmann::ordered_json& data);
    // Version 0 publishes the newest; an unknown key or version refuses with "notFound", a document that
    // fails its check as ContentCheck says.
    void publish(const std::vector<std::pair<std::string, std::int64_t>>& keys);

private:
    std::int64_t newest(const std::string& key);

    Database& db_;
};

} // namespace devserver
