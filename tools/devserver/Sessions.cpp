/*
 * Opens, looks up, ages out and deletes sessions in SQLite, and stores reply envelopes beside
 * them. The caller holds the plain id that open returned, while rows are keyed by its SHA-256
 * digest. find puts that digest into the Session, and keptReply and keep use it as their key, so
 * find has to fill the Session first. Expiry is judged from last_seen, which find moves forward
 * and expire sets to zero.
 */
#include "devserver/Sessions.h"

#include "devserver/Clock.h"
#include "devserver/JsonInput.h"
#include "devserver/Secrets.h"
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include <vector>

namespace devserver {

std::string Sessions::open(std::optional<std::int64_t> memberId, bool editor) {
    std::string sid = Secrets::randomHex(Secrets::codeBytes);
    auto st = db_.prepare("INSERT INTO sessions (sid_hash, member_id, editor, last_seen) VALUES (?, ?, ?, ?)");
    st.bind(1, Secrets::sha256Hex(sid));
    if (memberId)
        st.bind(2, *memberId);
    else
        st.bindNull(2);
    st.bind(3, std::int64_t(editor ? 1 : 0));
    st.bind(4, Clock::nowMs());
    st.run();
    if (memberId) {
        // SQLite takes OFFSET only after a LIMIT, and -1 means no limit, so this yields what
        // follows the newest maxPerMember_ rows: with 16 allowed and 17 present, the one least
        // recently used. rowid orders sessions seen in the same millisecond.
        auto old = db_.prepare("SELECT sid_hash FROM sessions WHERE member_id = ? ORDER BY last_seen DESC, rowid DESC "
                               "LIMIT -1 OFFSET ?");
        old.bind(1, *memberId).bind(2, maxPerMember_);
        // The hashes are collected first so that no row is deleted while the query over the same
        // table is still being stepped.
        std::vector<std::string> gone;
        while (old.step())
            gone.push_back(old.text(0));
        for (const std::string& hash : gone)
            drop(hash);
    }
    return sid;
}

Sessions::Lookup Sessions::find(const std::string& sid, Session& out) {
    if (sid.empty())
        return Lookup::Unknown;
    out.sidHash = Secrets::sha256Hex(sid);
    auto st = db_.prepare("SELECT member_id, editor, last_seen FROM sessions WHERE sid_hash = ?");
    st.bind(1, out.sidHash);
    if (!st.step())
        return Lookup::Unknown;
    out.memberId = st.isNull(0) ? std::nullopt : std::optional<std::int64_t>(st.integer(0));
    out.editor = st.integer(1) != 0;
    const std::int64_t now = Clock::nowMs();
    // A session idle for exactly idleMs_ is still valid. An expired one stays in the table, with
    // out already filled, until it is dropped.
    if (now - st.integer(2) > idleMs_)
        return Lookup::Expired;
    db_.prepare("UPDATE sessions SET last_seen = ? WHERE sid_hash = ?").bind(1, now).bind(2, out.sidHash).run();
    return Lookup::Valid;
}

void Sessions::drop(const std::string& sidHash) {
    db_.prepare("DELETE FROM replies WHERE sid_hash = ?").bind(1, sidHash).run();
    db_.prepare("DELETE FROM sessions WHERE sid_hash = ?").bind(1, sidHash).run();
}

bool Sessions::expire(const std::string& sid) {
    db_.prepare("UPDATE sessions SET last_seen = 0 WHERE sid_hash = ?").bind(1, Secrets::sha256Hex(sid)).run();
    return db_.changes() > 0;
}

void Sessions::dropExpired() {
    const std::int64_t limit = Clock::nowMs() - idleMs_;
    // Replies go first, because the subquery finds them through the session rows that the second
    // statement deletes.
    db_.prepare("DELETE FROM replies WHERE sid_hash IN (SELECT sid_hash FROM sessions WHERE last_seen < ?)")
        .bind(1, limit)
        .run();
    db_.prepare("DELETE FROM sessions WHERE last_seen < ?").bind(1, limit).run();
}

std::optional<nlohmann::ordered_json> Sessions::keptReply(const Session& session, std::int64_t qid) {
    auto st = db_.prepare("SELECT envelope FROM replies WHERE sid_hash = ? AND qid = ?");
    st.bind(1, session.sidHash).bind(2, qid);
    if (!st.step())
        return std::nullopt;
    return JsonInput::stored(st.text(0));
}

void Sessions::keep(const Session& session, std::int64_t qid, const nlohmann::ordered_json& envelope) {
    db_.prepare("INSERT OR REPLACE INTO replies (sid_hash, qid, envelope) VALUES (?, ?, ?)")
        .bind(1, session.sidHash)
        .bind(2, qid)
        .bind(3, envelope.dump())
        .run();
    // Latest means highest qid, not last written: with 8 kept, storing qid 9 after 1 to 8 removes
    // 1. ?1 appears twice but is bound once.
    db_.prepare("DELETE FROM replies WHERE sid_hash = ?1 AND qid NOT IN "
                "(SELECT qid FROM replies WHERE sid_hash = ?1 ORDER BY qid DESC LIMIT ?2)")
        .bind(1, session.sidHash)
        .bind(2, keptReplies_)
        .run();
}

} // namespace devserver
