// The social network and microblog controller: app requests to friends picked in the friend picker
// (asks "ask_" + type, gifts "send_" + type), the player's pending incoming requests and their
// acceptance (asks answered with the gift, gifts confirmed to the game server as member actions,
// one gift of a limited type per sender within its cooldown, remembered in the local record
// "facebook"), shares, tweets and stories, the member's friends and the player's own profile.
// A game registers its request types and credits accepted gifts in a subclass.
#pragma once

#include "orvane/minigames/seams/IMiniGameFacebook.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class Texture;
}

namespace orvane {

class LocalData;
class VMiniGameFacebookFriendsDialog;
class VMiniGameFacebookRequestsDialog;

class MiniGameFacebook : public IMiniGameFacebook {
public:
    // A pending request as the social network hands it over: "id" (none for an ask of the start
    // query), "data" ("ask_" or "send_" + a type name), "from" {"id", "name"}, and "enabled", set
    // here before the requests are shown (whether it may be accepted now).
    using Request = Value;
    using Requests = std::vector<Value>;
    // The texts sent with an ask and with a gift of a type; a non-zero limit (milliseconds) is the
    // cooldown between two accepted gifts of the type from one sender.
    struct RequestType {
        std::string ask;
        std::string send;
        double limit = 0;
    };
    // In the order send-backs of several types go out.
    using RequestTypes = std::vector<std::pair<std::string, RequestType>>;

    static constexpr const char* RECORD = "facebook";
    // Own profile of a member without a social id, or without a pseudo.
    static constexpr const char* ME_ID = "me";
    static constexpr const char* ME_NAME = "Anonymous";
    // Start query asks: the sender's social id is digits, at most this many; the name is cut.
    static constexpr std::size_t QUERY_ID_MAX = 32;
    static constexpr std::size_t QUERY_NAME_MAX = 64;

    explicit MiniGameFacebook(MiniGame* game);
    ~MiniGameFacebook() override;

    // Shows the incoming requests whenever the social network signals one.
    void init() override;
    void dispose() override;

    // The configuration's fbPublicUrl, else publicUrl; "" without either.
    std::string publicUrl() const override;
    // "?v=" + fbPublicVersion when set, else "".
    std::string publicParams() const override;
    // The member's friends list.
    const std::vector<FacebookFriend>& friends() const;
    // The player's own profile, made on first use and kept.
    const FacebookFriend& me() override;
    // "me" or the member's own social id: a record of that id named "me"; else the member's friend
    // of that id; none when there is no such friend.
    std::optional<FacebookFriend> getFriend(const std::string& friendId) const;
    // Replaces the member's friends list from the social network; never rejects (a failure is
    // logged and keeps the list).
    Promise<void> updateFriends() override;
    Promise<void> facebookReconnection();

    // One app request carrying `type` (the request data) to the comma-separated ids; the answer of
    // the social network, whose failure passes on.
    Promise<Value> sendRequest(const std::string& type, const std::string& message, const std::string& ids = {});
    // The friend picker, then sendRequest with the friends picked; without a message the ask text
    // of the type. A cancelled picker rejects "cancelled".
    Promise<Value> showSendRequest(const std::string& type, const std::string& message = {}) override;
    // One picker at a time: a call while it is open shares its outcome.
    Promise<std::vector<FacebookFriend>> showSelectFriends();

    Promise<Requests> getPendingRequests();
    // Appends the asks of the start query, each used once.
    void addURIRequests(Requests& requests);
    // The incoming-request flow; one at a time: a call while one runs shares its outcome.
    Promise<bool> showAcceptRequests(bool showIfNone = false);
    // The requests dialog; settles with the requests chosen, rejects "cancelled" when closed.
    Promise<Requests> showRequests(const Requests& requests);
    // Accepts the requests, each on its own: an ask is deleted once its gift went back; a gift (one
    // per sender and limited type, none while its cooldown runs, those stay pending) is
    // confirmed to the game server and, once the reload carrying its confirmation succeeded,
    // credited (handleAcceptedRequests), its cooldown recorded and deleted. Rejects with the reason
    // of the last failure after the others settled; resolves with handleAcceptedRequests' outcome.
    Promise<bool> acceptRequests(Requests requests);
    // Deletes at the social network each request that has an id.
    void consumeRequests(const Requests& requests);
    void ignoreRequests(const Requests& requests);

    Promise<Value> share(const std::string& type, const std::string& title, const std::string& message,
                         const std::string& url, const std::string& picture,
                         const std::optional<std::string>& to = std::nullopt,
                         const std::optional<std::string>& ref = std::nullopt) override;
    // Opens the microblog's compose page; true at once, with no login or network check.
    Promise<bool> tweet(const std::string& type, const std::string& message, const std::string& url) override;
    Promise<Value> openGraph(const std::string& title, const std::string& image, const std::string& desc,
                             const std::string& action, const std::string& object,
                             const std::optional<std::string>& path = std::nullopt);
    Promise<Value> openGraphType(const std::string& type, const std::string& action, const std::string& object,
                                 const Value& textParams = nullptr,
                                 const std::optional<std::string>& path = std::nullopt);
    // The share dialog; true once shared or tweeted, false when the player closed it.
    Promise<bool> showShare(const std::string& type, const Value& textParams = nullptr, const std::string& uri = "",
                            const std::optional<std::string>& to = std::nullopt,
                            const std::optional<std::string>& ref = std::nullopt,
                            const std::optional<std::string>& picture = std::nullopt);

    virtual bool isValidRequestType(const std::string& type);
    virtual std::string getRequestAskMessage(const std::string& type);
    virtual std::string getRequestSendMessage(const std::string& type);
    // Has data and a sender, a valid type, and for a gift of a limited type no cooldown running
    // for its sender.
    virtual bool isAcceptableRequest(const Request& request);

    // The type name of request data: what follows its first "_"; "" without one.
    static std::string requestTypeOf(const std::string& data);

protected:
    // The game's request types; the base has none.
    virtual const RequestTypes& requestTypes();
    // Runs after an acceptance with the requests it settled: the asks answered and the gifts
    // whose confirmation the game server has; the base resolves true.
    virtual Promise<bool> handleAcceptedRequests(const Requests& requests);
    // Runs in acceptRequests before anything is answered or confirmed, with the requests handed
    // over (empty entries dropped), in order: the ones this acceptance takes. A request left out
    // stays pending at the social network: not answered, confirmed, credited or deleted, and no
    // cooldown is recorded for it. The base takes them all.
    virtual Requests filterAcceptedRequests(const Requests& requests);
    // Rejects "network.notConnected" offline; without a social id or a valid login, the
    // reconnection's outcome; else true.
    virtual Promise<bool> checkIsConnected();
    // Records the cooldown of an accepted gift of a limited type.
    virtual void saveConfirmRequest(const Request& request);
    virtual void showIncomingRequests();
    // With an empty friends list: asks the permission "user_friends", then loads the friends.
    virtual Promise<bool> checkFriendsPermission();
    virtual Promise<std::shared_ptr<rt::Texture>> getShareTexture(const std::string& type);
    virtual void giveShareTexture(const std::string& type, const std::shared_ptr<rt::Texture>& texture);

    std::shared_ptr<LocalData> record_;

private:
    // The cooldown of the type; 0 for none or an invalid type.
    double limitOf(const std::string& type);

    struct State;
    std::shared_ptr<State> state_;
};

} // namespace orvane
