// The game services of the Play Store build: type "playstore", the member field "playstoreId", and
// the store's ids of the game's leaderboard and achievement names.
#pragma once

#include "orvane/multiplatform/gamecenter/GameCenterAPIMobile.h"

#include <map>

namespace orvane {

class GameCenterAPIPlayStore : public GameCenterAPIMobile {
public:
    static constexpr const char* TYPE = "playstore";
    using Ids = std::map<std::string, std::string>;

    GameCenterAPIPlayStore(Ids leaderboardIds = {}, Ids achievementIds = {},
                           std::shared_ptr<rt::GameServices> extension = rt::GameServices::shared());

protected:
    // A name that is not in its table has no id.
    std::optional<std::string> getLeaderboardId(const std::string& id) const override;
    std::optional<std::string> getAchievementId(const std::string& id) const override;

    Ids _leaderboardIds;
    Ids _achievementIds;
};

} // namespace orvane
