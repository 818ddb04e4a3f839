/*
 * Stores guild chat items and lists them as JSON for clients that poll for changes. append, change
 * and remove all draw from one rising counter: a new item takes the number as its id, an edit or
 * deletion records it as id2. list compares both with the highest number the client has, so it
 * returns new and altered items alike. If item 5 is edited when the counter stands at 8, it gets
 * id2 9 and shows up for a client asking above 8.
 */
#include "devserver/Chats.h"

#include "devserver/Clock.h"
#include "devserver/JsonInput.h"
#include "devserver/Members.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace devserver {

using Json = nlohmann::ordered_json;

std::int64_t Chats::next() {
    // Raised before it is read, so the number returned is a fresh one. Guilds share the counter,
    // so ids within one guild can have gaps.
    db_.prepare("UPDATE chat_counter SET value = value + 1").run();
    auto st = db_.prepare("SELECT value FROM chat_counter");
    st.step();
    return st.integer(0);
}

std::int64_t Chats::append(std::int64_t guildId, std::int64_t authorId, const std::optional<std::string>& type,
                           const Json& m) {
    const std::int64_t id = next();
    auto st = db_.prepare(
        "INSERT INTO chat_items (id, guild_id, type, member_id, pseudo, m, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, id).bind(2, guildId).bindOptional(3, type).bind(4, authorId);
    st.bind(5, Members(db_).pseudo(authorId)).bind(6, m.dump()).bind(7, Clock::nowMs());
    st.run();
    // Skips the newest kept_ items and deletes the next one with all older ones. When the guild
    // has no more than kept_, the subquery yields NULL and nothing is deleted.
    db_.prepare("DELETE FROM chat_items WHERE guild_id = ?1 AND id <= (SELECT id FROM chat_items WHERE guild_id = ?1 "
                "ORDER BY id DESC LIMIT 1 OFFSET ?2)")
        .bind(1, guildId)
        .bind(2, kept_)
        .run();
    return id;
}

Json Chats::list(std::int64_t guildId, std::int64_t above) {
    auto st = db_.prepare("SELECT id, id2, type, member_id, pseudo, m, deleted, created_at FROM chat_items "
                          "WHERE guild_id = ? AND (id > ? OR id2 > ?) ORDER BY id DESC LIMIT ?");
    // Newest first, so that the limit drops the oldest matches; the list is turned round
    // afterwards to run from old to new.
    st.bind(1, guildId).bind(2, above).bind(3, above).bind(4, MAX_ITEMS);
    const std::int64_t now = Clock::nowMs();
    std::vector<Json> items;
    while (st.step()) {
        Json item = {{"id", st.integer(0)}};
        if (st.integer(1) > 0)
            item["id2"] = st.integer(1);
        if (!st.isNull(2))
            item["type"] = st.text(2);
        item["i"] = std::to_string(st.integer(3));
        item["p"] = st.text(4);
        item["m"] = JsonInput::stored(st.text(5));
        // The time is sent relative to now, in milliseconds: -5000 for an item five seconds old.
        // The client need not share the server's clock.
        item["t"] = st.integer(7) - now;
        if (st.integer(6) != 0)
            item["delete"] = true;
        items.push_back(std::move(item));
    }
    std::reverse(items.begin(), items.end());
    Json out = Json::array();
    for (Json& item : items)
        out.push_back(std::move(item));
    return out;
}

bool Chats::change(std::int64_t guildId, std::int64_t itemId, const Json& m) {
    // The number is used up even if no row matches. False means the item is not in this guild, is
    // gone or was already deleted.
    const std::int64_t id2 = next();
    db_.prepare("UPDATE chat_items SET m = ?, id2 = ? WHERE guild_id = ? AND id = ? AND deleted = 0")
        .bind(1, m.dump())
        .bind(2, id2)
        .bind(3, guildId)
        .bind(4, itemId)
        .run();
    return db_.changes() > 0;
}

bool Chats::remove(std::int64_t guildId, std::int64_t itemId) {
    const std::int64_t id2 = next();
    // The row stays, emptied, so that clients that hold the item learn of its deletion.
    db_.prepare("UPDATE chat_items SET m = 'null', deleted = 1, id2 = ? WHERE guild_id = ? AND id = ? AND deleted = 0")
        .bind(1, id2)
        .bind(2, guildId)
        .bind(3, itemId)
        .run();
    return db_.changes() > 0;
}

void Chats::dropGuild(std::int64_t guildId) {
    // The counter is left alone, so numbers of dropped items are not given out again.
    db_.prepare("DELETE FROM chat_items WHERE guild_id = ?").bind(1, guildId).run();
}

std::string Chats::cut(const std::string& text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and do not start a character, so the cut
        // never splits one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // Reached at the first byte of the character after the last one kept: for "aéb" cut to 2,
        // that is b at offset 3, and the three bytes of "aé" are returned.
        if (seen++ == characters)
            return text.substr(0, i);
    }
    return text;
}

} // namespace devserver
