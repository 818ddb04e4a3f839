/*
 * Keeps JSON documents in the content table as numbered versions per key, and moves them from
 * files or callers into rows and back out as JSON. Request text goes through parseKeys into (key,
 * version) pairs, which load and publish take, with version 0 standing for "not named". save adds
 * a version that is not live, and publish then moves the live flag to it. importFolder opens its
 * own transaction, while the other database calls rely on one the caller holds, so that a version
 * number read stays right until the write that follows.
 */
#include "devserver/ContentStore.h"

#include "devserver/ApiError.h"
#include "devserver/Clock.h"
#include "devserver/ContentCheck.h"
#include "devserver/EpisodesCheck.h"
#include "devserver/JsonInput.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

Json entry(const std::string& key, std::int64_t version, const std::string& data, bool live) {
    return {{"key", key}, {"version", version}, {"data", JsonInput::stored(data)}, {"live", live}};
}

} // namespace

bool ContentStore::validKey(std::string_view key) {
    if (key.empty())
        return false;
    for (const char c : key) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '/' || c == '-';
        if (!ok)
            return false;
    }
    // Walks the segments between slashes, so only a whole ".." segment is refused: "a/../b" fails
    // while "a..b" passes.
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('/', start);
        if (end == std::string_view::npos)
            end = key.size();
        if (key.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::pair<std::string, std::int64_t>> ContentStore::parseKeys(std::string_view text) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    std::size_t start = 0;
    // With "<=" an empty text or a trailing comma still yields one last empty part, which validKey
    // then refuses. "k1,k2:12" gives ("k1", 0) and ("k2", 12).
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view part = text.substr(start, end - start);
        const std::size_t colon = part.find(':');
        const std::string_view key = part.substr(0, colon);
        std::int64_t version = 0;
        if (colon != std::string_view::npos) {
            const std::string_view v = part.substr(colon + 1);
            const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), version);
            // from_chars stops at the first character that does not fit, so "12x" is caught only
            // by comparing p with the end. It also accepts a minus sign, hence the check for a
            // negative version.
            if (v.empty() || ec != std::errc() || p != v.data() + v.size() || version < 0)
                throw ApiError("request.invalidData", {{"field", "keys"}});
        }
        if (!validKey(key))
            throw ApiError("data.invalidKey", {{"field", "keys"}});
        out.emplace_back(std::string(key), version);
        start = end + 1;
    }
    return out;
}

void ContentStore::importFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(folder))
        throw std::runtime_error("content: " + folder.string() + " is not a folder");
    // Every file is read and checked before the transaction starts, so a broken one throws while
    // the table is still untouched.
    std::vector<std::pair<std::string, std::string>> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), folder);
        // Only top-level folders of these names are skipped; a folder "config" further down is
        // still imported.
        if (it.depth() == 0 && it->is_directory() && (rel == "config" || rel == "lang")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        // The generic form has forward slashes on every platform, as keys need. Cutting the 5
        // characters of ".json" turns "story/config.json" into "story/config".
        std::string key = rel.generic_string();
        key.resize(key.size() - 5);
        if (!validKey(key))
            throw std::runtime_error("content: " + it->path().string() + " does not name a valid key");
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::ordered_json value;
        try {
            value = JsonInput::parse(text.str(), key);
        } catch (const ApiError&) {
            throw std::runtime_error("content: " + it->path().string() + " is not JSON");
        }
        if (JsonInput::hasEmptyKey(value))
            throw std::runtime_error("content: " + it->path().string() + " holds an empty member name");
        if (EpisodesCheck::applies(key))
            if (const auto problem = EpisodesCheck::find(value))
                throw std::runtime_error("content: " + it->path().string() + ": " + problem->text);
        files.emplace_back(key, value.dump());
    }
    db_.transaction([&] {
        for (const auto& [key, data] : files) {
            // Any stored version makes the key known. A new key goes live at once, whereas a known
            // one must not gain a second live row; on a conflict only the data changes, not live
            // or saved_at.
            auto st = db_.prepare("SELECT 1 FROM content WHERE key = ?");
            st.bind(1, key);
            const bool known = st.step();
            // Version 1 follows the file; versions saved by an editor and which one is live stay as they are.
            db_.prepare("INSERT INTO content (key, version, data, live, saved_at) VALUES (?, 1, ?, ?, ?) "
                        "ON CONFLICT (key, version) DO UPDATE SET data = excluded.data")
                .bind(1, key)
                .bind(2, data)
                .bind(3, std::int64_t(known ? 0 : 1))
                .bind(4, Clock::nowMs())
                .run();
        }
    });
}

std::vector<std::pair<std::string, std::int64_t>>
ContentStore::distinct(std::vector<std::pair<std::string, std::int64_t>> keys) {
    std::set<std::pair<std::string, std::int64_t>> seen;
    std::vector<std::pair<std::string, std::int64_t>> out;
    // insert copies the pair into the set, so moving it out afterwards is harmless. ("a", 0) and
    // ("a", 3) count as different even if both lead to the same row.
    for (auto& key : keys)
        if (seen.insert(key).second)
            out.push_back(std::move(key));
    return out;
}

Json ContentStore::load(const std::vector<std::pair<std::string, std::int64_t>>& keys, bool liveOnly,
                        std::size_t maxKeys, std::size_t maxBytes) {
    if (keys.size() > maxKeys)
        throw ApiError("request.invalidData", {{"field", "keys"}, {"limit", maxKeys}});
    Json out = Json::array();
    std::size_t bytes = 0;
    for (const auto& [key, version] : keys) {
        std::string sql = "SELECT version, data, live FROM content WHERE key = ?";
        // Without a version, the order below picks the newest row, or the live one when liveOnly
        // is set. A named version combined with liveOnly is found only if it is the live one.
        if (version != 0)
            sql += " AND version = ?";
        if (liveOnly)
            sql += " AND live = 1";
        sql += " ORDER BY version DESC LIMIT 1";
        auto st = db_.prepare(sql);
        st.bind(1, key);
        if (version != 0)
            st.bind(2, version);
        if (!st.step())
            continue;
        const std::string data = st.text(1);
        // bytes never exceeds maxBytes, so this subtraction cannot wrap, while adding the sizes
        // could overflow under the default limit. With a limit of 100 and 70 used, 30 more fit and
        // 31 are refused.
        if (data.size() > maxBytes - bytes)
            throw ApiError("request.invalidData", {{"field", "keys"}, {"limitBytes", maxBytes}});
        bytes += data.size();
        out.push_back(entry(key, st.integer(0), data, st.integer(2) != 0));
    }
    return out;
}

// MAX without grouping returns one row even when nothing matches, holding NULL, which becomes 0.
// Stored versions start at 1, so 0 means the key has none.
std::int64_t ContentStore::newest(const std::string& key) {
    auto st = db_.prepare("SELECT MAX(version) FROM content WHERE key = ?");
    st.bind(1, key);
    st.step();
    return st.isNull(0) ? 0 : st.integer(0);
}

Json ContentStore::save(const std::string& key, std::int64_t base, const Json& data) {
    const std::int64_t current = newest(key);
    // With version 4 as the newest, base 4 stores version 5, while base 3 is refused and told 4. A
    // new key is saved with base 0.
    if (base != current)
        throw ApiError("data.expired", {{"key", key}, {"version", current}});
    if (EpisodesCheck::applies(key))
        EpisodesCheck::check(data);
    const std::string text = data.dump();
    db_.prepare("INSERT INTO content (key, version, data, live, saved_at) VALUES (?, ?, ?, 0, ?)")
        .bind(1, key)
        .bind(2, current + 1)
        .bind(3, text)
        .bind(4, Clock::nowMs())
        .run();
    return entry(key, current + 1, text, false);
}

void ContentStore::publish(const std::vector<std::pair<std::string, std::int64_t>>& keys) {
    for (const auto& [key, asked] : keys) {
        const std::int64_t version = asked == 0 ? newest(key) : asked;
        auto st = db_.prepare("SELECT data FROM content WHERE key = ? AND version = ?");
        st.bind(1, key).bind(2, version);
        // Version is still 0 here only when the newest was asked of a key without versions. The
        // refusal carries the version as asked, not the resolved one.
        if (version == 0 || !st.step())
            throw ApiError("notFound", {{"key", key}, {"version", asked}});
        // Nothing goes live that the game could not start or play on, whenever it was stored.
        ContentCheck::check(key, JsonInput::stored(st.text(0)));
        // One statement sets the flag on the chosen version and clears it on all others of the
        // key, so two are never live. If a later key is refused, the earlier updates are undone
        // only by the caller's rollback.
        db_.prepare("UPDATE content SET live = (version = ?) WHERE key = ?").bind(1, version).bind(2, key).run();
    }
}

} // namespace devserver
