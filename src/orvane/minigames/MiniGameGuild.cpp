/*
 * Fills one guild record from JSON and answers questions about its members. fromJSON hands each
 * key to the matching property of the description built in metaClass, and the two member lists
 * pass through setList on the way in and listJSON on the way out. The rights checks all end in
 * getMember and compare numeric levels. Ranks are positions in the members list, so
 * rankMembersByScore has to run before rankOf gives a rank by points.
 */
#include "orvane/minigames/MiniGameGuild.h"

#include "orvane/meta/MetaBuilder.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>

namespace orvane {

std::string MiniGameGuild::recruitingMethod() const {
    // Tested first because setRecruitingMethod raises both flags for "request"; with the tests
    // swapped, such a guild would be reported as "invitation".
    if (requiresRequest)
        return RECRUITING_REQUEST;
    if (requiresInvitation)
        return RECRUITING_INVITATION;
    return RECRUITING_OPEN;
}

void MiniGameGuild::setRecruitingMethod(const std::string& method) {
    requiresRequest = method == RECRUITING_REQUEST;
    requiresInvitation = requiresRequest || method == RECRUITING_INVITATION;
}

void MiniGameGuild::rankMembersByScore() {
    if (!members || members->empty())
        return;
    // The sort is stable, so members with equal points keep their relative order, and a null entry
    // counts as 0 points. Points of 5, 9, 5 become 9 followed by the two 5s as they stood.
    std::stable_sort(members->begin(), members->end(),
                     [](const auto& a, const auto& b) { return (a ? a->points : 0) > (b ? b->points : 0); });
}

std::int32_t MiniGameGuild::rankOf(const std::string& memberId) const {
    if (!members)
        return -1;
    for (std::size_t i = 0; i < members->size(); ++i) {
        // Null entries are passed over but still take up a place: a match at index 2 gives rank 3
        // even if index 1 is null.
        if ((*members)[i] && (*members)[i]->memberId == memberId)
            return static_cast<std::int32_t>(i + 1);
    }
    return -1;
}

std::shared_ptr<MiniGameGuildMember> MiniGameGuild::getMember(const std::string& memberId) const {
    if (!members)
        return nullptr;
    for (const auto& member : *members) {
        if (member && member->memberId == memberId)
            return member;
    }
    return nullptr;
}

std::uint32_t MiniGameGuild::getRights(const std::string& memberId) const {
    const auto member = getMember(memberId);
    // An unlisted player and a plain member both give 0, so the level cannot tell whether someone
    // belongs to the guild; getMember can.
    return member ? member->rights : MiniGameGuildMember::RIGHTS_MEMBER;
}

bool MiniGameGuild::hasRights(const std::string& memberId, std::uint32_t rights) const {
    // Levels are ordered numbers, not bits: a chief (3) passes a check for 1 or 2. A check for 0
    // passes for everybody, listed or not.
    return getRights(memberId) >= rights;
}

bool MiniGameGuild::isAdmin(const std::string& memberId) const {
    return hasRights(memberId, MiniGameGuildMember::RIGHTS_RIGHTHAND);
}

bool MiniGameGuild::canInvite(const std::string& memberId) const {
    return hasRights(memberId, MiniGameGuildMember::RIGHTS_CONFIRMED);
}

bool MiniGameGuild::isOpen() const {
    return recruitingMethod() == RECRUITING_OPEN;
}

void MiniGameGuild::fromJSON(const Value& json) {
    if (!json.is_object())
        return;
    const MetaClass& cls = recordClass();
    // The record class's setters expect the most derived object.
    void* self = dynamic_cast<void*>(this);
    // Keys without a writable property are ignored. recruitingMethod writes the same two flags
    // that are also properties themselves, so when a record holds both forms the key visited last
    // wins.
    for (auto it = json.begin(); it != json.end(); ++it) {
        for (const MetaProperty& property : cls.properties()) {
            if (property.name == it.key() && property.writable() && property.set) {
                property.set(self, it.value());
                break;
            }
        }
    }
}

Value MiniGameGuild::listJSON(const std::optional<Members>& list) {
    // A list that was never received is written as null and an empty one as an empty array;
    // setList keeps that distinction by ignoring null.
    if (!list)
        return nullptr;
    Value out = Value::array();
    for (const auto& member : *list)
        out.push_back(member ? JSONUtils::toJSON(*member) : Value());
    return out;
}

void MiniGameGuild::setList(std::optional<Members>& list, const Value& json) const {
    if (json.is_null())
        return;
    Members made;
    // A value that is neither null nor an array ends up as an empty list, not as an unchanged one.
    if (json.is_array()) {
        for (const Value& item : json) {
            if (!item.is_object())
                continue;
            // The factory is asked while the reply is read, so memberClass must be set before
            // fromJSON. A null from it leaves that entry out.
            auto member = memberClass ? memberClass() : std::make_shared<MiniGameGuildMember>();
            if (!member)
                continue;
            JSONUtils::fromJSON(*member, item);
            made.push_back(std::move(member));
        }
    }
    // Assigned only when the new list is whole, so an exception while reading an entry leaves the
    // former list in place.
    list = std::move(made);
}

const MetaClass& MiniGameGuild::metaClass() {
    // memberClass and signalChanged are not described, so a reply cannot touch them.
    static const MetaClass& cls =
        MetaBuilder<MiniGameGuild>("orvane.minigames.MiniGameGuild")
            .field("guildId", &MiniGameGuild::guildId)
            .field("ref", &MiniGameGuild::ref)
            .field("name", &MiniGameGuild::name)
            .field("points", &MiniGameGuild::points)
            .field("membersTotal", &MiniGameGuild::membersTotal)
            .field("membersMax", &MiniGameGuild::membersMax)
            .field("invited", &MiniGameGuild::invited)
            .field("custom", &MiniGameGuild::custom)
            .field("complete", &MiniGameGuild::complete)
            .field("country", &MiniGameGuild::country)
            .field("description", &MiniGameGuild::description)
            .field("requiresRequest", &MiniGameGuild::requiresRequest)
            .field("requiresInvitation", &MiniGameGuild::requiresInvitation)
            .field("requiresPoints", &MiniGameGuild::requiresPoints)
            .accessor("recruitingMethod", &MiniGameGuild::recruitingMethod, &MiniGameGuild::setRecruitingMethod)
            .accessor("members", &MiniGameGuild::membersJSON, &MiniGameGuild::setMembersJSON)
            .accessor("requests", &MiniGameGuild::requestsJSON, &MiniGameGuild::setRequestsJSON)
            .build();
    return cls;
}

} // namespace orvane
