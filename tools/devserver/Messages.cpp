/*
 * Stores messages as rows of the messages table and hands them out as JSON. Each row's sent_sid
 * and sent_qid tie the calls together: queue leaves them null, take fills them, and a later take
 * reads them to choose between sending again and waiting. Within this class a row goes away
 * through acknowledge alone, so a message handed out stays until its id is covered.
 */
#include "devserver/Messages.h"

#include "devserver/Clock.h"
#include "devserver/JsonInput.h"

#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>
#include <vector>

namespace devserver {

std::int64_t Messages::queue(std::int64_t memberId, const std::string& type, const nlohmann::ordered_json& data) {
    db_.prepare("INSERT INTO messages (member_id, type, data, created_at) VALUES (?, ?, ?, ?)")
        .bind(1, memberId)
        .bind(2, type)
        .bind(3, data.dump())
        .bind(4, Clock::nowMs())
        .run();
    return db_.lastInsertId();
}

void Messages::acknowledge(std::int64_t memberId, std::int64_t pid) {
    if (pid > 0)
        db_.prepare("DELETE FROM messages WHERE member_id = ? AND id <= ?").bind(1, memberId).bind(2, pid).run();
}

nlohmann::ordered_json Messages::take(std::int64_t memberId, const std::string& sidHash,
                                      std::optional<std::int64_t> pid, std::optional<std::int64_t> qid) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::vector<std::int64_t> sent;
    std::size_t bytes = 0;
    auto st = db_.prepare("SELECT id, type, data, sent_sid, sent_qid FROM messages WHERE member_id = ? AND id > ? "
                          "ORDER BY id");
    st.bind(1, memberId).bind(2, pid.value_or(0));
    while (st.step()) {
        // Queued requests of one client follow each other, so a later qid of the same session was sent
        // after the reply that carried the message had arrived: its pid tells whether it was received.
        const bool unsent = st.isNull(3);
        // Message 7, sent with qid 4, goes out again when the same session asks with qid 5 and pid
        // 6, but not when qid 4 is repeated.
        const bool laterRequest = !qid || (pid && (st.text(3) != sidHash || *qid > st.integer(4)));
        if (!unsent && !laterRequest)
            continue;
        const std::string data = st.text(2);
        // Stopping here, not skipping, matters: a message passed over would be deleted once a
        // higher id is acknowledged.
        if (static_cast<std::int64_t>(list.size()) >= maxMessages_ ||
            (!list.empty() && bytes + data.size() > maxBytes_))
            break;
        bytes += data.size();
        list.push_back({{"id", st.integer(0)}, {"type", st.text(1)}, {"data", JsonInput::stored(data)}});
        sent.push_back(st.integer(0));
    }
    // A login stores qid 0, so a following request of that session with a positive qid counts as
    // later.
    for (const std::int64_t id : sent)
        db_.prepare("UPDATE messages SET sent_sid = ?, sent_qid = ? WHERE id = ?")
            .bind(1, sidHash)
            .bind(2, qid.value_or(0))
            .bind(3, id)
            .run();
    return list;
}

} // namespace devserver
