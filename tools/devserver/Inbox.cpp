#include "devserver/Inbox.h"

#include "devserver/ApiError.h"
#include "devserver/Clock.h"
#include "devserver/JsonInput.h"
#include "devserver/Members.h"
#include "devserver/Messages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<std::int64_t> guildOf(Database& db, std::int64_t memberId) {
    auto st = db.prepare("SELECT guild_id FROM guild_members WHERE member_id = ?");
    st.bind(1, memberId);
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

std::optional<std::int64_t> memberNumber(const std::string& text) {
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(text);
}

Json record(std::int64_t id, std::int64_t fromId, const std::string& fromPseudo, const Json& to,
            const std::string& title, const std::string& message, std::int64_t createdAt, bool isNew) {
    return {{"id", std::to_string(id)},
            {"type", "message"},
            {"from", {{"memberId", std::to_string(fromId)}, {"pseudo", fromPseudo}}},
            {"to", to},
            {"time", createdAt - Clock::nowMs()},
            {"data", {{"title", title}, {"message", message}}},
            {"isNew", isNew}};
}

} // namespace

bool Inbox::accepts(std::int64_t recipient, std::int64_t sender) {
    auto st = db_.prepare("SELECT messages_allowed FROM members WHERE id = ?");
    st.bind(1, recipient);
    if (!st.step())
        return false;
    if (st.integer(0) != 0)
        return true;
    const std::optional<std::int64_t> mine = guildOf(db_, recipient);
    return mine && mine == guildOf(db_, sender);
}

Json Inbox::list(std::int64_t memberId) {
    auto st = db_.prepare("SELECT id, from_id, from_pseudo, recipients, title, message, created_at, is_new FROM "
                          "inbox_messages WHERE member_id = ? ORDER BY id DESC LIMIT ?");
    st.bind(1, memberId).bind(2, LIST_MAX);
    std::vector<Json> found;
    while (st.step())
        found.push_back(record(st.integer(0), st.integer(1), st.text(2), JsonInput::stored(st.text(3)), st.text(4),
                               st.text(5), st.integer(6), st.integer(7) != 0));
    db_.prepare("UPDATE inbox_messages SET is_new = 0 WHERE member_id = ?").bind(1, memberId).run();
    Json messages = Json::array();
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        messages.push_back(std::move(*it));
    return {{"messages", std::move(messages)}};
}

std::int64_t Inbox::unread(std::int64_t memberId) {
    auto st = db_.prepare("SELECT COUNT(*) FROM inbox_messages WHERE member_id = ? AND is_new = 1");
    st.bind(1, memberId);
    st.step();
    return st.integer(0);
}

Json Inbox::send(std::int64_t sender, const FormFields& fields, std::size_t maxRecipients) {
    const std::string title = fields.text("title");
    const std::string message = fields.text("message");
    if (characters(title) > TITLE_MAX)
        throw ApiError("request.invalidData", {{"field", "title"}, {"limit", TITLE_MAX}});
    if (characters(message) > MESSAGE_MAX)
        throw ApiError("request.invalidData", {{"field", "message"}, {"limit", MESSAGE_MAX}});
    // The names, each once, in the sender's order.
    std::vector<std::string> names;
    std::set<std::string, std::less<>> named;
    const std::string ids = fields.text("memberIds");
    std::size_t start = 0;
    while (start <= ids.size()) {
        std::size_t end = ids.find(',', start);
        if (end == std::string::npos)
            end = ids.size();
        const std::string_view name(ids.data() + start, end - start);
        start = end + 1;
        if (name.empty() || !named.emplace(name).second)
            continue;
        if (names.size() == maxRecipients)
            throw ApiError("request.invalidData", {{"field", "memberIds"}, {"limit", maxRecipients}});
        names.emplace_back(name);
    }
    Members members(db_);
    // Who the message names, and who receives it.
    Json to = Json::array();
    std::vector<std::int64_t> recipients;
    std::set<std::int64_t> seen;
    bool refused = false;
    for (const std::string& name : names) {
        if (name == GUILD) {
            const std::optional<std::int64_t> guild = guildOf(db_, sender);
            if (!guild) {
                refused = true;
                continue;
            }
            auto gs = db_.prepare("SELECT name FROM guilds WHERE id = ?");
            gs.bind(1, *guild);
            gs.step();
            to.push_back({{"guildId", std::to_string(*guild)}, {"name", gs.text(0)}});
            auto ms = db_.prepare("SELECT member_id FROM guild_members WHERE guild_id = ? ORDER BY joined_at");
            ms.bind(1, *guild);
            while (ms.step())
                if (ms.integer(0) != sender && seen.insert(ms.integer(0)).second)
                    recipients.push_back(ms.integer(0));
            continue;
        }
        const std::optional<std::int64_t> member = memberNumber(name);
        if (!member || !members.exists(*member) || !accepts(*member, sender)) {
            refused = true;
            continue;
        }
        to.push_back({{"memberId", std::to_string(*member)}, {"pseudo", members.pseudo(*member)}});
        if (seen.insert(*member).second)
            recipients.push_back(*member);
    }
    const std::string fromPseudo = members.pseudo(sender);
    const std::int64_t now = Clock::nowMs();
    Messages queue(db_);
    for (const std::int64_t recipient : recipients) {
        auto st =
            db_.prepare("INSERT INTO inbox_messages (member_id, from_id, from_pseudo, recipients, title, message, "
                        "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
        st.bind(1, recipient).bind(2, sender).bind(3, fromPseudo).bind(4, to.dump()).bind(5, title).bind(6, message);
        st.bind(7, now);
        st.run();
        queue.queue(recipient, "message",
                    record(db_.lastInsertId(), sender, fromPseudo, to, title, message, now, true));
    }
    return {{"ok", !refused}, {"delivered", recipients.size()}};
}

} // namespace devserver
