// Ranks the player among the player's social-network friends by a score the game server keeps for
// each member in a field of its saved data. The friends' scores of a field come from one POST
// "/load/friends" and are kept for ten minutes; concurrent queries of a field share one load. The
// player's own item comes only from the player's score given to a query (or kept from an earlier
// one), never from the server's answer. Whether a field's scores changed since they were last
// looked at is remembered in the local record "ranking".
#pragma once

#include "orvane/minigames/ranking/FacebookRanking.h"
#include "orvane/minigames/seams/IMiniGameRanking.h"
#include "orvane/promise/Promise.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class LocalData;

class MiniGameRanking : public IMiniGameRanking {
public:
    using Item = FacebookRanking::Item;

    // Milliseconds a field's friends' scores are reused by default.
    static constexpr double UPDATE_DELAY = 600000;
    static constexpr const char* RECORD = "ranking";
    // The rejection of every query waiting on a load that failed.
    static constexpr const char* LOAD_ERROR = "loadFriends error";
    // The rejection of checkChanges when nothing changed.
    static constexpr const char* UNCHANGED = "false";

    explicit MiniGameRanking(MiniGame* game);
    ~MiniGameRanking() override;

    // The friends ranked in the field, with the player's own score when given (none for NaN). A
    // list loaded less than maxAge ms ago is reused; 0 loads again unless a load is under way.
    Promise<FacebookRanking> getRanking(const std::string& field, std::optional<double> myScore = std::nullopt,
                                        double maxAge = UPDATE_DELAY);
    // Loads the field again (unless a load is under way) and compares its scores, in ranking
    // order, with those seen last time: resolves true and records them when they differ, rejects
    // with "false" when they do not, and with the load's reason when it fails.
    Promise<bool> checkChanges(const std::string& field);

    void dispose() override;

private:
    using List = std::shared_ptr<std::vector<Item>>;

    struct Field {
        List list;
        std::optional<double> loadedAt;
        std::optional<Promise<List>> loading;
    };

    Promise<List> source(const std::string& field, double maxAge);
    Promise<List> load(const std::string& field);
    List listOfReply(const std::string& field, const Value& reply);
    FacebookRanking rank(const List& list, std::optional<double> myScore);
    // "me" or the member's own social id.
    bool isOwn(const std::string& fbId) const;
    bool hasSocialId() const;

    std::map<std::string, Field> fields_;
    std::unique_ptr<LocalData> record_;
    bool disposed_ = false;
};

} // namespace orvane
