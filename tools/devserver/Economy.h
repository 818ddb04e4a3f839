// Stores a save's member actions once each and applies what they mean for the economy the server holds:
// the premium balance, booster counts and level runs. A device may spend only what its balance covers,
// earn level coins once per won level start (up to the level's cap), and buy boosters only with the
// priced spend of the same save. A refusal throws ApiError and the whole save is dropped.
#pragma once

#include "devserver/Database.h"
#include "devserver/Members.h"
#include "devserver/Settings.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace devserver {

class Economy {
public:
    Economy(Database& db, Members& members, const Settings& settings)
        : db_(db), members_(members), settings_(settings) {}

    // actions: the save's list, oldest first. An action already stored for the member (same name, date
    // and fields, whatever its age _t) is skipped, effect included.
    void apply(std::int64_t memberId, const nlohmann::ordered_json& actions);

    // "001-0003 #17" names the level "17"; a text without " #" is the level's name itself.
    static std::string levelId(const std::string& trackingId);

private:
    struct PricedSpend {
        std::string type;
        std::int64_t quantity;
    };
    struct Save;

    bool store(std::int64_t memberId, const nlohmann::ordered_json& action);
    void effect(std::int64_t memberId, const nlohmann::ordered_json& action, Save& save);
    void premium(std::int64_t memberId, const nlohmann::ordered_json& action, Save& save);
    void boosterAdd(std::int64_t memberId, const nlohmann::ordered_json& action, Save& save);
    void levelEnd(std::int64_t memberId, const std::string& level, int state);

    Database& db_;
    Members& members_;
    const Settings& settings_;
};

} // namespace devserver
