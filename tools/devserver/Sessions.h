// Sessions of members and of the content store, keyed by the digest of their id, expiring after an idle
// time; and the kept reply of each (session, qid), which a repeated qid gets again: the latest few per
// session, enough for a client that repeats only the request it waits for.
// Every call runs inside the caller's transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

class Sessions {
public:
    struct Session {
        std::string sidHash;
        std::optional<std::int64_t> memberId; // none for a content-store session
        bool editor = false;
    };
    enum class Lookup { Valid, Expired, Unknown };

    Sessions(Database& db, std::int64_t idleMs, std::int64_t keptReplies, std::int64_t maxPerMember)
        : db_(db), idleMs_(idleMs), keptReplies_(keptReplies), maxPerMember_(maxPerMember) {}

    // Returns the new session id; only its digest is stored. A member's sessions beyond maxPerMember go,
    // the least recently used first.
    std::string open(std::optional<std::int64_t> memberId, bool editor);
    // A valid session is touched (its idle time starts again).
    Lookup find(const std::string& sid, Session& out);
    // Forgets the session and its kept replies.
    void drop(const std::string& sidHash);
    // Test switch: makes the session expire at its next use.
    bool expire(const std::string& sid);
    void dropExpired();

    std::optional<nlohmann::ordered_json> keptReply(const Session& session, std::int64_t qid);
    // Keeps the reply, forgetting the session's older ones beyond the latest keptReplies.
    void keep(const Session& session, std::int64_t qid, const nlohmann::ordered_json& envelope);

private:
    Database& db_;
    std::int64_t idleMs_;
    std::int64_t keptReplies_;
    std::int64_t maxPerMember_;
};

} // namespace devserver
