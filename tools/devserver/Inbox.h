// The members' inbox: titled messages between members, or to the sender's guild. The sender is always
// the member of the session; a recipient receives a message only when it accepts messages from everyone
// or shares the sender's guild. Each delivered message is stored for its recipient and queued to it as a
// "message" server message. Every call runs inside the caller's transaction.
#pragma once

#include "devserver/Database.h"
#include "devserver/FormFields.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>

namespace devserver {

class Inbox {
public:
    static constexpr std::size_t TITLE_MAX = 200;
    static constexpr std::size_t MESSAGE_MAX = 5000;
    // The newest messages listed for a member.
    static constexpr std::int64_t LIST_MAX = 200;
    // What memberIds may name in place of a member: the sender's own guild.
    static constexpr const char* GUILD = "guild";

    explicit Inbox(Database& db) : db_(db) {}

    // The member's messages, oldest first, as message records; those listed count as read from then on.
    nlohmann::ordered_json list(std::int64_t memberId);
    // memberIds (ids and "guild" joined by ","; each name counts once, and at most maxRecipients names
    // are taken), title, message. {ok}: false when a recipient was refused; the others still receive it.
    nlohmann::ordered_json send(std::int64_t sender, const FormFields& fields, std::size_t maxRecipients);
    // Messages not listed yet.
    std::int64_t unread(std::int64_t memberId);

private:
    bool accepts(std::int64_t recipient, std::int64_t sender);

    Database& db_;
};

} // namespace devserver
