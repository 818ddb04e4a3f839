// One guild: its profile, score, recruiting method, the members ranked by points and the players
// waiting for an answer to their join request, with the rights checks the guild screens rely on.
// Filled from the server's guild objects by its description; keys a reply leaves out keep their
// values, so the player's own guild (Member.guild) is refreshed in place. A game may subclass it
// (and its member record) to carry fields of its own.
#pragma once

#include "orvane/meta/MetaClass.h"
#include "orvane/minigames/MiniGameGuildMember.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class MiniGameGuild {
public:
    using Members = std::vector<std::shared_ptr<MiniGameGuildMember>>;
    using MemberFactory = std::function<std::shared_ptr<MiniGameGuildMember>()>;

    static constexpr const char* RECRUITING_OPEN = "open";
    static constexpr const char* RECRUITING_INVITATION = "invitation";
    static constexpr const char* RECRUITING_REQUEST = "request";

    virtual ~MiniGameGuild() = default;

    // Dispatched by the guild client after it refreshed the player's own guild in place.
    rt::Signal<> signalChanged;

    std::string guildId;
    std::string ref;
    std::string name;
    double points = 0;
    std::uint32_t membersTotal = 0;
    std::uint32_t membersMax = 0;
    // Carried for the game.
    bool invited = false;
    std::string custom;
    // Set once filled from a full guild reply; summaries from the ranking and the search stay false.
    bool complete = false;
    std::string country = "US";
    std::string description;
    bool requiresRequest = false;
    bool requiresInvitation = false;
    // Not a number while unset.
    double requiresPoints = std::numeric_limits<double>::quiet_NaN();
    // None until a reply brings a list; a list in a reply replaces the records.
    std::optional<Members> members;
    std::optional<Members> requests;
    // Makes the records of the two lists; the base member record when empty.
    MemberFactory memberClass;

    // "request" when a request is needed, else "invitation" when an invitation is, else "open".
    std::string recruitingMethod() const;
    // "invitation" and "request" set the two switches; any other value clears both.
    void setRecruitingMethod(const std::string& method);

    // Highest points first; nothing without members.
    void rankMembersByScore();
    // 1 for the first ranked; -1 for a player who is not listed.
    std::int32_t rankOf(const std::string& memberId) const;
    std::shared_ptr<MiniGameGuildMember> getMember(const std::string& memberId) const;
    // 0 for a player who is not a member.
    std::uint32_t getRights(const std::string& memberId) const;
    bool hasRights(const std::string& memberId, std::uint32_t rights) const;
    bool isAdmin(const std::string& memberId) const;
    bool canInvite(const std::string& memberId) const;
    bool isOpen() const;

    // Takes the keys that name one of the record class's writable properties.
    virtual void fromJSON(const Value& json);
    // The description the record is filled and written by; a subclass with fields of its own gives its own.
    virtual const MetaClass& recordClass() const { return metaClass(); }

    static const MetaClass& metaClass();

private:
    Value membersJSON() const { return listJSON(members); }
    void setMembersJSON(Value list) { setList(members, list); }
    Value requestsJSON() const { return listJSON(requests); }
    void setRequestsJSON(Value list) { setList(requests, list); }
    static Value listJSON(const std::optional<Members>& list);
    void setList(std::optional<Members>& list, const Value& json) const;
};

} // namespace orvane
