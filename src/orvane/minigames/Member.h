// The player's account as the shell knows it: login identifiers, the server's profile, the premium
// balance, linked service ids, store items and packs, the guild and the inbox, the member actions not
// yet sent and the game state with the copy the server last acknowledged. Mapped to and from JSON by
// its description (JSONUtils); its JSON form is the local copy's, exactly the ToJSON list.
#pragma once

#include "orvane/anticheat/SecureValue.h"
#include "orvane/meta/MetaClass.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/Pack.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class PaymentItem;

class Member {
public:
    // The language of a new member when set; else the device's.
    static inline std::optional<std::string> DEFAULT_LANGUAGE;
    static constexpr const char* GUEST_PREFIX = "guest_";
    static constexpr const char* TO_JSON =
        "c,memberId,pseudo,premium,isPayer,country,registrationTime,language,appleId,playstoreId,facebookId,"
        "facebookFriends,actions,oldData,data";

    Member();
    virtual ~Member() = default;
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    std::uint32_t premium() const { return premium_.uinteger(); }
    void setPremium(std::uint32_t value) { premium_.setUinteger(value); }

    std::optional<std::string> sid;
    // The login code: the secret that identifies the account to the server.
    std::optional<std::string> c;
    std::optional<std::string> memberId;
    std::string pseudo = "Anonymous";
    std::uint32_t rights = 0;
    std::optional<std::string> source;
    bool isPayer = false;
    std::string country = "US";
    double registrationTime = 0;
    std::optional<std::string> language;
    Value popups = Value::array();
    std::vector<std::shared_ptr<PaymentItem>> iaps;
    std::vector<std::shared_ptr<Pack>> packs;
    std::shared_ptr<MiniGameGuild> guild;
    std::shared_ptr<MiniGameInbox> inbox = std::make_shared<MiniGameInbox>();
    bool messagesAllowed = false;
    std::optional<std::string> appleId;
    std::optional<std::string> playstoreId;
    std::optional<std::string> facebookId;
    std::optional<std::string> facebookAuth;
    std::vector<FacebookFriend> facebookFriends;
    // Member action records not sent yet, oldest first.
    Value actions = Value::array();
    Value oldData = nullptr;
    Value data = Value::object();

    rt::Signal<> signalChanged;
    rt::Signal<> signalIAPsChanged;
    rt::Signal<> signalPacksChanged;

    bool hasNewPacks() const;
    bool hasAvailablePacks() const;
    bool hasExpiredIAPs() const;
    // The pseudo begins with "guest_", whatever its case.
    bool isGuestUsername() const;
    void setMessagesUnread(std::uint32_t count);
    bool canReceiveMessageFrom(const Member& other) const;

    // The first two letters of the device's language, none when it names none.
    static std::optional<std::string> deviceLanguage();

    static const MetaClass& metaClass();

private:
    Value facebookFriendsJSON() const;
    void setFacebookFriendsJSON(Value list);

    SecureValue premium_{Value(0)};
};

} // namespace orvane
