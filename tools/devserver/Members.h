// The stored member accounts: creation, login codes (kept as digests), the game state, the premium balance,
// booster counts and linked identities, and the member JSON of the login and load replies.
// Every call runs inside the caller's transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

class Members {
public:
    explicit Members(Database& db) : db_(db) {}

    // A new member "guest_" + its id; returns the id.
    std::int64_t create(const std::string& language, const std::string& source);
    // A fresh login code for the member (the old ones stay valid); only its digest is stored.
    std::string issueCode(std::int64_t memberId);
    // The member's code for handing the account to another device: the same each time for one key, made
    // from the key and the member id; only its digest is stored.
    std::string handoverCode(std::int64_t memberId, const std::string& key);
    std::optional<std::int64_t> findByCode(const std::string& code);
    bool exists(std::int64_t memberId);

    nlohmann::ordered_json data(std::int64_t memberId);
    void setData(std::int64_t memberId, const nlohmann::ordered_json& data);
    // The game state as JSON text already written.
    void setDataText(std::int64_t memberId, const std::string& text);
    void setMessagesAllowed(std::int64_t memberId, bool allowed);

    std::int64_t premium(std::int64_t memberId);
    void setPremium(std::int64_t memberId, std::int64_t premium);
    void markPayer(std::int64_t memberId);

    std::int64_t boosters(std::int64_t memberId, const std::string& type);
    void setBoosters(std::int64_t memberId, const std::string& type, std::int64_t quantity);
    // Puts the held counts into the game state's "boosters" list, each entry's "quantity" by its
    // "type" (0 for a type never credited); the list's order, its other fields and entries without
    // a text type stay as the device sent them. True when a count changed.
    bool writeBoosterCounts(std::int64_t memberId, nlohmann::ordered_json& state);

    std::optional<std::int64_t> identityOwner(const std::string& service, const std::string& login);
    // Links the identity to the member, replacing the member's earlier identity of that service.
    void link(std::int64_t memberId, const std::string& service, const std::string& login);
    void unlink(std::int64_t memberId, const std::string& service, const std::string& login = {});
    // The push token of one device of the member, replacing the one it had; the member keeps the `kept`
    // tokens set last.
    void setPushToken(std::int64_t memberId, const std::string& device, const std::string& deviceId,
                      const std::string& token, std::int64_t kept);

    std::string pseudo(std::int64_t memberId);
    // The member's won levels (the runs that counted as won), shown as the account's value when another
    // device asks to switch to it.
    std::int64_t wonLevels(std::int64_t memberId);

    // The fields of the member read by the client; never the actions or the old data.
    nlohmann::ordered_json replyJson(std::int64_t memberId);
    // Everything stored about the member for a person to read, without secrets, with its unacknowledged
    // messages (pendingMessages: id, type); null when there is none.
    nlohmann::ordered_json record(std::int64_t memberId);

private:
    Database& db_;
};

} // namespace devserver
