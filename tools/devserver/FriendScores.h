// The scores of a member's friends for the friends ranking: the friends the social graph lists for
// the member's linked social id that are members themselves (linked to that id), each with the
// number at a dotted path of its saved data; only the paths the settings name as scores are read. Runs
// inside the caller's transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

class Graph;

class FriendScores {
public:
    // Without a graph nobody has friends; paths: the dotted paths that may be read.
    FriendScores(Database& db, Graph* graph, const std::vector<std::string>& paths)
        : db_(db), graph_(graph), paths_(paths) {}

    // {social id: score}; friends without a number at the path are left out, and so is everyone
    // for a member without a linked social id. Throws ApiError "request.invalidData" (field
    // "prefix") for an empty path, one with an empty step, or one that is no score path.
    nlohmann::ordered_json load(std::int64_t memberId, const std::string& prefix);

private:
    Database& db_;
    Graph* graph_;
    const std::vector<std::string>& paths_;
};

} // namespace devserver
