/*
 * Works out what the fields of a Member imply, such as its language, the state of its packs and
 * who may write to it, and describes the class to the JSON mapper. Most properties are mapped
 * straight to fields, while premium, facebookFriends and messagesUnread go through methods.
 */
#include "orvane/minigames/Member.h"

#include "orvane/meta/MetaBuilder.h"
#include "orvane/multiplatform/payment/PaymentItem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace orvane {

Member::Member() : language(DEFAULT_LANGUAGE ? DEFAULT_LANGUAGE : deviceLanguage()) {}

std::optional<std::string> Member::deviceLanguage() {
    // The first variable that is not empty decides, even when it names no language: with LC_ALL
    // set to "C" and LANG to "fr_FR", the result is none. "fr_FR.UTF-8" gives "fr".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const std::string text(value);
        // "C.UTF-8" already fails on its second character, but "POSIX" begins with two letters and
        // would pass as "po" without its own test. The casts matter because the character
        // functions are undefined for negative values.
        if (text.size() < 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
            !std::isalpha(static_cast<unsigned char>(text[1])) || text == "C" || text.rfind("POSIX", 0) == 0)
            return std::nullopt;
        std::string lower = text.substr(0, 2);
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return lower;
    }
    return std::nullopt;
}

bool Member::hasNewPacks() const {
    // One and the same pack must be both available and new. Empty entries are skipped, and a
    // member without packs gets false.
    return std::any_of(packs.begin(), packs.end(), [](const auto& p) { return p && p->isAvailable() && p->isNew; });
}

bool Member::hasAvailablePacks() const {
    return std::any_of(packs.begin(), packs.end(), [](const auto& p) { return p && p->isAvailable(); });
}

bool Member::hasExpiredIAPs() const {
    return std::any_of(iaps.begin(), iaps.end(), [](const auto& item) { return item && item->isExpired(); });
}

bool Member::isGuestUsername() const {
    const std::string prefix = GUEST_PREFIX;
    if (pseudo.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the name is lower-cased, so GUEST_PREFIX itself has to be in lower case to match.
        // Whatever follows the prefix is ignored.
        if (std::tolower(static_cast<unsigned char>(pseudo[i])) != prefix[i])
            return false;
    }
    return true;
}

void Member::setMessagesUnread(std::uint32_t count) {
    // Without an inbox the count is dropped.
    if (inbox)
        inbox->unread = count;
}

bool Member::canReceiveMessageFrom(const Member& other) const {
    // This member's own setting is what counts, not the sender's. Otherwise both need a guild with
    // the same id, so two members without a guild do not match.
    return messagesAllowed || (guild && other.guild && guild->guildId == other.guild->guildId);
}

Value Member::facebookFriendsJSON() const {
    Value out = Value::array();
    for (const FacebookFriend& f : facebookFriends)
        out.push_back(f.toJSON());
    return out;
}

void Member::setFacebookFriendsJSON(Value list) {
    // Cleared before the type check, so null or any other value that is not a list empties the
    // friends.
    facebookFriends.clear();
    if (!list.is_array())
        return;
    for (const Value& item : list) {
        // Other items are skipped: a list of one object, a number and a null gives one friend.
        if (item.is_object())
            facebookFriends.push_back(FacebookFriend::fromJSON(item));
    }
}

const MetaClass& Member::metaClass() {
    // The static makes this run once; building again would throw, because the class name is
    // already registered.
    static const MetaClass& cls =
        MetaBuilder<Member>("orvane.minigames.Member")
            .accessor("premium", &Member::premium, &Member::setPremium)
            .field("sid", &Member::sid)
            .field("c", &Member::c)
            .field("memberId", &Member::memberId)
            .field("pseudo", &Member::pseudo)
            .field("rights", &Member::rights)
            .field("source", &Member::source)
            .field("isPayer", &Member::isPayer)
            .field("country", &Member::country)
            .field("registrationTime", &Member::registrationTime)
            .field("language", &Member::language)
            .field("popups", &Member::popups)
            .field("iaps", &Member::iaps)
            .field("packs", &Member::packs)
            .field("guild", &Member::guild)
            .field("inbox", &Member::inbox)
            .field("messagesAllowed", &Member::messagesAllowed)
            .field("appleId", &Member::appleId)
            .field("playstoreId", &Member::playstoreId)
            .field("facebookId", &Member::facebookId)
            .field("facebookAuth", &Member::facebookAuth)
            .accessor("facebookFriends", &Member::facebookFriendsJSON, &Member::setFacebookFriendsJSON)
            .field("actions", &Member::actions)
            .field("oldData", &Member::oldData)
            .field("data", &Member::data)
            .setter("messagesUnread", &Member::setMessagesUnread)
            .annotateClass("ToJSON", {{"attributes", TO_JSON}})
            .build();
    return cls;
}

} // namespace orvane
