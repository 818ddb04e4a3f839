// Server messages queued per member with increasing ids. A reply carries the member's messages above the
// request's pid that were not sent yet, or were sent but the client's later pid shows they never arrived;
// a pid acknowledges (removes) every message up to it. Every call runs inside the caller's transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

class Messages {
public:
    explicit Messages(Database& db) : db_(db) {}

    std::int64_t queue(std::int64_t memberId, const std::string& type, const nlohmann::ordered_json& data);
    void acknowledge(std::int64_t memberId, std::int64_t pid);
    // The list for data.polling ({id, type, data} each, in id order), marked as sent with this request.
    // A login (no qid) gets every message not acknowledged; a request without pid only unsent ones.
    nlohmann::ordered_json take(std::int64_t memberId, const std::string& sidHash, std::optional<std::int64_t> pid,
                                std::optional<std::int64_t> qid);

private:
    Database& db_;
};

} // namespace devserver
