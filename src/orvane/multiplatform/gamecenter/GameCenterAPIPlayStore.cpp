/*
 * Translates the game's names into store ids through two tables fixed at construction. The base
 * class asks for an id just before it calls the extension; a missing name ends that request with
 * an unknown-leaderboard or unknown-achievement rejection.
 */
#include "orvane/multiplatform/gamecenter/GameCenterAPIPlayStore.h"

namespace orvane {

namespace {

std::optional<std::string> lookUp(const GameCenterAPIPlayStore::Ids& ids, const std::string& name) {
    const auto found = ids.find(name);
    return found == ids.end() ? std::nullopt : std::optional<std::string>(found->second);
}

} // namespace

GameCenterAPIPlayStore::GameCenterAPIPlayStore(Ids leaderboardIds, Ids achievementIds,
                                               std::shared_ptr<rt::GameServices> extension)
    : GameCenterAPIMobile(std::string(TYPE), std::move(extension)), _leaderboardIds(std::move(leaderboardIds)),
      _achievementIds(std::move(achievementIds)) {
    // Assigned in the body because a constructor can't initialise a base class's member in its
    // initialiser list.
    idName = "playstoreId";
}

std::optional<std::string> GameCenterAPIPlayStore::getLeaderboardId(const std::string& id) const {
    return lookUp(_leaderboardIds, id);
}

std::optional<std::string> GameCenterAPIPlayStore::getAchievementId(const std::string& id) const {
    return lookUp(_achievementIds, id);
}

} // namespace orvane
