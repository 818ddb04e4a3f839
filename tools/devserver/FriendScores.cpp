/*
 * Collects one number from the saved data of each friend who is also a member. load checks the
 * path, finds the member's linked social id, asks the graph for its friends and maps each back to
 * a member before reading the data. The graph and the list of paths are borrowed, so both must
 * outlive the object.
 */
#include "devserver/FriendScores.h"

#include "devserver/ApiError.h"
#include "devserver/Graph.h"
#include "devserver/Members.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <vector>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Splits at the dots: "a.b" gives "a" and "b". An empty text, "a..b" and "a." each yield an empty
// step and are refused.
std::vector<std::string> stepsOf(const std::string& prefix) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = prefix.find('.', start);
        steps.push_back(prefix.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (steps.back().empty())
            throw ApiError("request.invalidData", {{"field", "prefix"}});
        if (dot == std::string::npos)
            return steps;
        start = dot + 1;
    }
}

// The result points into data, so the caller must keep that object alive while using it. Arrays
// are not entered; a missing key or a non-object on the way gives null.
const Json* at(const Json& data, const std::vector<std::string>& steps) {
    const Json* value = &data;
    for (const std::string& step : steps) {
        if (!value->is_object())
            return nullptr;
        const auto found = value->find(step);
        if (found == value->end())
            return nullptr;
        value = &*found;
    }
    return value;
}

} // namespace

Json FriendScores::load(std::int64_t memberId, const std::string& prefix) {
    const std::vector<std::string> steps = stepsOf(prefix);
    // Any other path would read whatever number a friend's data holds.
    if (std::find(paths_.begin(), paths_.end(), prefix) == paths_.end())
        throw ApiError("request.invalidData", {{"field", "prefix"}});
    Json scores = Json::object();
    auto own = db_.prepare("SELECT login FROM identities WHERE member_id = ? AND service = 'facebook'");
    own.bind(1, memberId);
    // Without a graph the query is not even run.
    if (!graph_ || !own.step())
        return scores;
    const std::string socialId = own.text(0);
    Members members(db_);
    for (const std::string& friendId : graph_->friendsOf(socialId)) {
        const std::optional<std::int64_t> friendMember = members.identityOwner("facebook", friendId);
        if (!friendMember)
            continue;
        const Json data = members.data(*friendMember);
        const Json* score = at(data, steps);
        if (score && score->is_number())
            scores[friendId] = *score;
    }
    return scores;
}

} // namespace devserver
