// Server messages queued per member with increasing ids. A reply carries the member's messages above the
// request's pid that were not sent yet, or were sent but the client's later pid shows they never arrived;
// a pid acknowledges (removes) every message up to it. One reply carries so many messages of so many bytes
// at most, oldest first; the rest follow with later replies. Every call runs inside the caller's
// transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace devserver {

class Messages {
public:
    explicit Messages(Database& db, std::int64_t maxMessages = std::numeric_limits<std::int64_t>::max(),
                      std::size_t maxBytes = std::numeric_limits<std::size_t>::max())
        : db_(db), maxMessages_(maxMessages), maxBytes_(maxBytes) {}

    std::int64_t queue(std::int64_t memberId, const std::string& type, const nlohmann::ordered_json& data);
    void acknowledge(std::int64_t memberId, std::int64_t pid);
    // The list for data.polling ({id, type, data} each, in id order), marked as sent with this request.
    // A login (no qid) gets the messages not acknowledged; a request without pid only unsent ones. The
    // first message always goes, whatever its size.
    nlohmann::ordered_json take(std::int64_t memberId, const std::string& sidHash, std::optional<std::int64_t> pid,
                                std::optional<std::int64_t> qid);

private:
    Database& db_;
    std::int64_t maxMessages_;
    std::size_t maxBytes_;
};

} // namespace devserver
