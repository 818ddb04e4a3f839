// The guild chats: messages and guild events in one numbered sequence shared by every guild. A changed
// or deleted item takes a fresh second number (id2) from the same counter, so a client that asks for
// what came after its newest number sees the change. Every call runs inside the caller's transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

class Chats {
public:
    // Characters of a message kept; the rest is cut.
    static constexpr std::size_t MAX_MESSAGE = 1000;
    // Items in one answer at most: the newest ones.
    static constexpr std::int64_t MAX_ITEMS = 200;

    // kept: the newest items a guild keeps.
    explicit Chats(Database& db, std::int64_t kept = MAX_ITEMS) : db_(db), kept_(kept) {}

    // A message (no type) or an event of the guild by the author, the guild's oldest items beyond the kept
    // ones going; returns its number.
    std::int64_t append(std::int64_t guildId, std::int64_t authorId, const std::optional<std::string>& type,
                        const nlohmann::ordered_json& m);
    // The guild's items whose id or id2 is above the number, oldest first: {id, id2?, type?, i, p, m, t, delete?},
    // t being the item's time less now.
    nlohmann::ordered_json list(std::int64_t guildId, std::int64_t above);
    // A new payload, or the deletion, of one item of the guild; false when it has no such item.
    bool change(std::int64_t guildId, std::int64_t itemId, const nlohmann::ordered_json& m);
    bool remove(std::int64_t guildId, std::int64_t itemId);
    // Everything of a guild that is gone.
    void dropGuild(std::int64_t guildId);

    // The first MAX_MESSAGE characters of the text.
    static std::string cut(const std::string& text, std::size_t characters);

private:
    std::int64_t next();

    Database& db_;
    std::int64_t kept_;
};

} // namespace devserver
