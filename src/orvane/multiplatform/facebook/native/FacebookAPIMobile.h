// The social network service over the social-login extension: login and session, permission
// requests, the app-request and share dialogs, and pictures cached in app storage.
#pragma once

#include "orvane/multiplatform/facebook/native/FacebookAPIProxy.h"
#include "runtime/native/SocialLogin.h"
#include "runtime/store/AppStorage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class FacebookAPIMobile : public FacebookAPIProxy {
public:
    static constexpr double DEFAULT_TOKEN_LIFE = 86400000;
    // The app-storage folder of the picture cache.
    static constexpr const char* PICTURE_FOLDER = "facebook";

    // The third argument is accepted and ignored. The picture cache lives in `storage`, by default
    // the app storage of the record store. A failing extension is logged and answers as unsupported.
    FacebookAPIMobile(std::optional<std::string> appId, std::optional<std::string> appName = std::nullopt,
                      bool unused = true, std::optional<std::string> graphPrefix = std::nullopt,
                      std::shared_ptr<rt::SocialLogin> extension = rt::SocialLogin::shared(),
                      std::optional<rt::AppStorage> storage = std::nullopt);

    bool isAvailable() const override;
    // Reuses an open session without a dialog; otherwise opens one. Rejects with "cancelled" or
    // with the failure of the profile.
    Promise<Value> login(bool forceReconnection) override;
    // Closes the extension's session and forgets the service's own.
    void logout() override;
    Promise<bool> hasPermissions(const std::string& permissions) override;
    Promise<bool> withPermissions(const std::string& permissions) override;
    void trackInstall() override {}
    Promise<Asset> loadPicture(const std::string& id, const std::optional<std::string>& url, int size) override;
    Promise<Value> request(const std::string& message, const std::string& data, const std::string& ids) override;
    Promise<Value> share(const std::string& title, const std::string& message, const std::optional<std::string>& url,
                         const std::optional<std::string>& picture, const std::optional<std::string>& to = std::nullopt,
                         const std::optional<std::string>& ref = std::nullopt) override;

protected:
    // Opens a session when none is open.
    Promise<bool> loginRead();
    // Reads the session's token and the profile: {"id", "token"}. A failure closes the session.
    Promise<Value> loginSuccess();
    bool openGraphEnabled() const override;
    Log& log() const override;

private:
    enum class Channel { Permission, Request, Share };
    using OutcomeHandler = std::function<void(const rt::SocialLogin::Outcome&)>;

    // Listens for the channel's next outcome only; the handler runs while the service lives.
    rt::SlotId awaitOutcome(Channel channel, OutcomeHandler handler);
    void stopAwaiting(Channel channel, rt::SlotId id);
    bool sessionOpen() const;
    std::optional<rt::SocialLogin::AccessToken> currentToken() const;
    std::vector<std::string> readPermissions() const;

    std::shared_ptr<rt::SocialLogin> extension_;
    std::optional<rt::AppStorage> storage_;
};

} // namespace orvane
