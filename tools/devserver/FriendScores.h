// The scores of a member's friends for the friends ranking: the friends the social graph lists for
// the member's linked social id that are members themselves (linked to that id), each with the
// number at a dotted path of its saved data. Runs inside the caller's transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace devserver {

class Graph;

class FriendScores {
public:
    // Without a graph nobody has friends.
    FriendScores(Database& db, Graph* graph) : db_(db), graph_(graph) {}

    // {social id: score}; friends without a number at the path are left out, and so is everyone
    // for a member without a linked social id. Throws ApiError "request.invalidData" (field
    // "prefix") for an empty path or one with an empty step.
    nlohmann::ordered_json load(std::int64_t memberId, const std::string& prefix);

private:
    Database& db_;
    Graph* graph_;
};

} // namespace devserver
