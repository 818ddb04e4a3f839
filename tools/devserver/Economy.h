// Stores a save's member actions once each and applies what they mean for the economy the server holds:
// the premium balance, booster counts and level runs. A device may spend only what its balance covers;
// earn level coins only for a published level, once per success that followed its own start, no more than
// the level's cap and no faster than the server's clock allows; buy boosters only with the priced spend of
// the same save, and get them for another reason only up to that reason's largest pack. Every quantity is
// bounded and the balance never goes below zero. A refusal throws ApiError and the whole save is dropped.
#pragma once

#include "devserver/Database.h"
#include "devserver/Members.h"
#include "devserver/Settings.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace devserver {

class Graph;

class Economy {
public:
    // graph: the social graph that gift confirmations are checked against; without one none applies.
    Economy(Database& db, Members& members, const Settings& settings, Graph* graph = nullptr)
        : db_(db), members_(members), settings_(settings), graph_(graph) {}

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
    bool published(const std::string& levelId, Save& save);
    void levelStart(std::int64_t memberId, const nlohmann::ordered_json& action);
    void levelCredit(std::int64_t memberId, const std::string& trackingId, std::int64_t quantity, Save& save);
    void effect(std::int64_t memberId, const nlohmann::ordered_json& action, std::int64_t actionId, Save& save);
    void premium(std::int64_t memberId, const nlohmann::ordered_json& action, Save& save);
    void boosterAdd(std::int64_t memberId, const nlohmann::ordered_json& action, Save& save);
    // A "tasks" credit pays one unpaid pack of the member's task reward, once enough counted wins are
    // stored since the last reward was paid; any other is kept as an action and credits nothing.
    void taskCredit(std::int64_t memberId, const std::string& type, std::int64_t held, std::int64_t total);
    void levelEnd(std::int64_t memberId, const nlohmann::ordered_json& action, int state);
    // The success ends the open run of its level when it follows the run's start; that run counts as a
    // won level when the level is published and the win is within the pace of level credits.
    void levelWin(std::int64_t memberId, const nlohmann::ordered_json& action, std::int64_t actionId, Save& save);
    // Takes one step of the member's bucket kept in that members column (the pace of level credits);
    // false when it is empty.
    bool paced(std::int64_t memberId, const char* clockColumn);
    // A "/facebook/confirm" applies when the graph holds that request, addressed to the member's
    // linked social id, from its sender, with data "send_" + its type, and no other from that sender
    // and type applied within the cooldown; any other is stored as refused. Neither refuses the save.
    void giftConfirm(std::int64_t memberId, const nlohmann::ordered_json& action);

    Database& db_;
    Members& members_;
    const Settings& settings_;
    Graph* graph_;
};

} // namespace devserver
