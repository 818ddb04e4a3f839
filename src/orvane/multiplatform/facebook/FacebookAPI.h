// The social network service of the facade's `facebook` slot: the session's token and validity,
// graph calls, profile, friends, pictures, app requests and Open Graph. Logins and dialogs belong
// to the subclasses; this plain one refuses them.
#pragma once

#include "orvane/loading/Asset.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Promise.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class FacebookAPI : public ExternalBaseAPI {
public:
    // The setting that holds the graph endpoint (https, or http on this machine), without a trailing "/".
    static constexpr const char* GRAPH_URL_SETTING = "graphUrl";
    // A token is valid only while more than this is left before its expiry.
    static constexpr double SESSION_MARGIN = 300000;
    static constexpr double GRAPH_TIMEOUT = 5000;
    static constexpr double INFO_TIMEOUT = 15000;
    static constexpr double PICTURE_TIMEOUT = 7000;
    static constexpr int PICTURE_SIZE = 50;
    static constexpr std::size_t MAX_REQUEST_IDS = 50;

    // The graph endpoint comes from the settings; graph calls are refused when it is not allowed.
    explicit FacebookAPI(std::optional<std::string> appId = std::nullopt,
                         std::optional<std::string> appName = std::nullopt,
                         std::optional<std::string> graphPrefix = std::nullopt);
    ~FacebookAPI() override;

    std::optional<std::string> appId;
    std::optional<std::string> appName;
    // Put between the endpoint and every graph path, such as "/v3.2"; none or empty selects the
    // query route of getFriends.
    std::optional<std::string> graphPrefix;
    bool requestPublishActionsOnShare = false;
    bool withFriends = false;
    // The signed-in user's profile once fetched; null before.
    Value info;
    rt::Signal<> signalRequestReceived;

    virtual bool isAvailable() const { return false; }
    // {"id", "token"}; the plain service rejects with "abstract".
    virtual Promise<Value> login(bool forceReconnection);
    // True when every name of the comma-separated list is granted.
    virtual Promise<bool> hasPermissions(const std::string& permissions);
    // The plain service rejects with "abstract".
    virtual Promise<bool> withPermissions(const std::string& permissions);
    bool isSessionValid() const;
    // Forgets the token, its expiry, the permissions and the profile, so another account that
    // logs in next never gets this one's.
    virtual void logout();
    // {"to": the recipients}; the plain service rejects with "abstract".
    virtual Promise<Value> request(const std::string& message, const std::string& data, const std::string& ids);
    // The post id (or null); the plain service rejects with "abstract".
    virtual Promise<Value> share(const std::string& title, const std::string& message,
                                 const std::optional<std::string>& url, const std::optional<std::string>& picture,
                                 const std::optional<std::string>& to = std::nullopt,
                                 const std::optional<std::string>& ref = std::nullopt);
    virtual void trackInstall() {}

    // At most once per session: later calls get the kept profile.
    Promise<Value> getInfo();
    // Friend rows ({"uid", "name", "is_app_user", ...}); empty without withFriends.
    Promise<Value> getFriends(bool onlyAppUsers = false, bool checkPermissions = true);
    // A 50 x 50 picture of the user, or of url when given; loads in flight are shared per id and size.
    virtual Promise<Asset> loadPicture(const std::string& id, const std::optional<std::string>& url, int size);
    void cancelPicture(const std::string& id, const std::optional<std::string>& url, int size = 64);
    // The pending app requests; a repeat of a sender's payload is deleted and left out.
    Promise<Value> getRequests();
    // Deletes one request row or an array of them on the network; the outcome is not followed.
    void consumeRequests(const Value& requests);
    Promise<Value> openGraph(const std::string& title, const std::string& image, const std::string& description,
                             const std::string& action, const std::string& object,
                             const std::optional<std::string>& path = std::nullopt);
    // One graph call, sent as GET with the parameters in the query ("method" names a write or a
    // delete). Rejects "session_expired" at once without a valid session, Err("timeout") when no
    // answer came in time, Err("request.failed") for any other failure or a status that is not
    // 2xx, Err("request.invalidData") for a reply that is not JSON. No error carries the token.
    Promise<Value> graph(const std::string& uri, Value params = Value::object(), const std::string& method = "get",
                         double timeout = GRAPH_TIMEOUT);
    void dispose() override;

    const std::string& graphUrl() const { return graphUrl_; }
    // An address that is neither https nor http on this machine is refused and leaves none.
    void setGraphUrl(const std::string& url);
    // The uniform [0, 1) source of the recipient shuffle.
    void setRandom(std::function<double()> random) { random_ = std::move(random); }

    // The text with every access_token value in a query or JSON text masked, for logs and errors.
    static std::string redact(std::string text);
    // Starts with "https://" or "http://" in any case, with more after it.
    static bool isHttpAddress(std::string_view address);

protected:
    // The pieces between the commas, empty ones kept.
    static std::vector<std::string> splitAtCommas(const std::string& text);
    Promise<Value> getPermissions();
    // At most MAX_REQUEST_IDS of the comma-separated ids; from that many on they are shuffled first.
    std::string getLimitedRequestIds(const std::string& ids);
    virtual bool openGraphEnabled() const { return requestPublishActionsOnShare && !openGraphRequestFailed_; }
    Log& log() const override;
    // Forgets the session's token, expiry, permissions and profile; answers still in flight for the
    // forgotten session are not kept.
    void clearSession();

    std::optional<std::string> accessToken_;
    double expiryTime_ = std::numeric_limits<double>::quiet_NaN();
    std::optional<Value> permissions_;
    bool openGraphRequestFailed_ = false;
    std::map<std::string, Deferred<Asset>> picturesDeferred_;
    std::shared_ptr<AssetFolder> folder_;

private:
    std::string pictureUrl(const std::string& id, const std::optional<std::string>& url) const;
    Promise<Value> friendsGraph(bool onlyAppUsers);
    Promise<Value> friendsQuery(bool onlyAppUsers);

    // Counts the sessions forgotten, so a late answer of an earlier one is not kept.
    unsigned session_ = 0;
    std::string graphUrl_;
    std::function<double()> random_;
};

} // namespace orvane
