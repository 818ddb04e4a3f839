// The stand-in checks booster spends against its own price table; the two tables must not drift.
#include "common/SourceRoot.h"
#include "devserver/Settings.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/BoosterLives.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/model/player/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using match3::DataBoosters;

// One line per kind and pack whose server price differs from the game's.
std::vector<std::string> mismatches(const devserver::Settings& settings) {
    match3::Player player;
    std::vector<std::shared_ptr<match3::Booster>> kinds = player.boosters.all;
    kinds.push_back(std::make_shared<match3::BoosterLives>());
    std::vector<std::string> out;
    for (const auto& kind : kinds) {
        for (const std::int64_t pack : {1, 3}) {
            const std::int64_t game =
                pack == 1 ? DataBoosters::getPriceSingle(*kind) : DataBoosters::getPriceThree(*kind);
            const std::int64_t server = settings.boosterPrice(kind->type, pack);
            if (game != server)
                out.push_back(kind->type + " pack of " + std::to_string(pack) + ": the game asks " +
                              std::to_string(game) + ", the server " + std::to_string(server));
        }
    }
    return out;
}

TEST(BoosterPrices, TheStandInsTablesMatchTheGames) {
    EXPECT_EQ(mismatches(devserver::Settings::load(testsupport::sourceRoot() / "tools/devserver/settings.sample.json")),
              std::vector<std::string>{});
    // The tests' stand-in runs on the built-in settings.
    EXPECT_EQ(mismatches(devserver::Settings{}), std::vector<std::string>{});
}

TEST(BoosterPrices, AMismatchNamesTheKindAndThePack) {
    devserver::Settings drifted;
    drifted.boosterPrices[3]["bomb"] = 2000;
    drifted.boosterPrices[1]["lives"] = 800;
    EXPECT_EQ(mismatches(drifted), (std::vector<std::string>{"bomb pack of 3: the game asks 1900, the server 2000",
                                                             "lives pack of 1: the game asks 900, the server 800"}));
}

} // namespace
