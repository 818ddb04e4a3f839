// The guilds: profiles, members with their rights (0 member, 1 confirmed, 2 right hand, 3 chief), join
// requests and invitations, ranked by the points of their members (each member's won levels). Every
// operation is checked against the acting member of the session, never against what the client says of
// itself: "guild.forbidden" for a step the actor may not take, "guild.full", "guild.unknown",
// "request.invalidData" (also for a name that is blank, or holds control, zero-width, direction or
// stacked combining characters; names are kept without the blanks around them). Joins, leaves, profile edits and rights
// changes append guild events to the guild's chat. Every call runs inside the caller's transaction.
#pragma once

#include "devserver/Database.h"
#include "devserver/FormFields.h"
#include "devserver/Settings.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class Guilds {
public:
    static constexpr std::int64_t MEMBER = 0;
    static constexpr std::int64_t CONFIRMED = 1;
    static constexpr std::int64_t RIGHTHAND = 2;
    static constexpr std::int64_t CHIEF = 3;
    static constexpr std::int64_t KICK = -1;
    static constexpr std::size_t NAME_SHORTEST = 4;
    static constexpr std::size_t NAME_LONGEST = 25;
    // Combining marks one letter of a name may carry.
    static constexpr std::size_t NAME_MARKS_STACKED = 2;
    static constexpr std::size_t DESCRIPTION_MAX = 1000;
    static constexpr std::int64_t PAGE_MAX = 100;

    Guilds(Database& db, const Settings& settings) : db_(db), settings_(settings) {}

    std::optional<std::int64_t> guildOf(std::int64_t memberId);
    // The member's level in its guild; none outside one.
    std::optional<std::int64_t> rightsOf(std::int64_t memberId);
    // The whole guild as its viewer sees it: members ranked by points, and the join requests when the
    // viewer is one of its administrators.
    nlohmann::ordered_json guildJson(std::int64_t guildId, std::int64_t viewer);
    // The member's own guild for the login and load replies; null without one.
    nlohmann::ordered_json memberGuild(std::int64_t memberId);

    nlohmann::ordered_json create(std::int64_t actor, const FormFields& fields);
    nlohmann::ordered_json update(std::int64_t actor, const FormFields& fields);
    nlohmann::ordered_json load(std::int64_t viewer, const FormFields& fields);
    nlohmann::ordered_json join(std::int64_t actor, const FormFields& fields);
    nlohmann::ordered_json request(std::int64_t actor, const FormFields& fields);
    nlohmann::ordered_json leave(std::int64_t actor);
    nlohmann::ordered_json setRights(std::int64_t actor, const FormFields& fields);
    nlohmann::ordered_json invite(std::int64_t actor, const FormFields& fields);
    nlohmann::ordered_json accept(std::int64_t actor, const FormFields& fields);
    nlohmann::ordered_json ranking(const FormFields& fields);
    nlohmann::ordered_json find(const FormFields& fields);

private:
    struct Profile {
        std::string name;
        std::string description;
        std::string country;
        bool requiresInvitation = false;
        bool requiresRequest = false;
        std::int64_t requiresPoints = 0;
    };

    // The fields of the create and edit forms, checked; those missing keep the current values.
    Profile readProfile(const FormFields& fields, Profile current);
    void enter(std::int64_t guildId, std::int64_t memberId, std::int64_t rights);
    std::int64_t points(std::int64_t memberId);
    std::int64_t memberCount(std::int64_t guildId);
    bool exists(std::int64_t guildId);
    void event(std::int64_t guildId, std::int64_t author, const std::string& type, std::int64_t rights,
               std::int64_t about);
    nlohmann::ordered_json summaries(const std::string& where, const std::vector<std::string>& values,
                                     std::int64_t offset, std::int64_t limit, bool byPoints);
    static std::int64_t idField(const FormFields& fields, const char* name);
    static std::int64_t pageField(const FormFields& fields, const char* name, std::int64_t fallback);

    Database& db_;
    const Settings& settings_;
};

} // namespace devserver
