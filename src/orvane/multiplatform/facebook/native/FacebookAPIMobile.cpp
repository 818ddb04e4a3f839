/*
 * Runs logins, permission requests, app requests and shares through the device's social-login
 * extension, while graph calls stay with the base classes. A login opens a native session, copies
 * its token into the fields the session check uses, then fetches the profile. Dialogs answer later
 * through an event, so a listener is registered before each one opens and taken off again when
 * opening throws. Exceptions from the extension are logged and turned into a refusal, and late
 * callbacks check the life token before they touch the object.
 */
#include "orvane/multiplatform/facebook/native/FacebookAPIMobile.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/CoreMobileIntializer.h"
#include "orvane/multiplatform/facebook/native/FacebookPictureCache.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/store/SharedRecordStore.h"

namespace orvane {

namespace {

using Outcome = rt::SocialLogin::Outcome;
using SessionEvent = rt::SocialLogin::SessionEvent;

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

} // namespace

FacebookAPIMobile::FacebookAPIMobile(std::optional<std::string> appId, std::optional<std::string> appName, bool,
                                     std::optional<std::string> graphPrefix, std::shared_ptr<rt::SocialLogin> extension,
                                     std::optional<rt::AppStorage> storage)
    : FacebookAPIProxy(std::move(appId), std::move(appName), std::move(graphPrefix)), extension_(std::move(extension)),
      storage_(std::move(storage)) {
    // A failure here is only logged, so the service still comes into being; later calls ask
    // isAvailable or canShareLink again before they use the extension.
    try {
        CoreMobileIntializer::create();
        if (!extension_)
            throw std::runtime_error("no social-login extension");
        if (extension_->isSupported()) {
            // The member is meant, hence this->: the parameter of the same name was already moved
            // from in the initializer list.
            extension_->initialize(this->appId.value_or(""));
            log().debug("facebook init ok");
        }
    } catch (...) {
        log().error("facebook init failed", Log::uncaughtText(std::current_exception()));
    }
}

bool FacebookAPIMobile::isAvailable() const {
    try {
        return extension_ && extension_->isSupported();
    } catch (...) {
        log().error("isAvailable: failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

// A throw counts as a closed session, which sends login down the path that opens a new one.
bool FacebookAPIMobile::sessionOpen() const {
    try {
        return extension_ && extension_->isSessionOpen();
    } catch (...) {
        log().error("isSessionOpen: failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

// Read from the extension on each call and not kept, so newly granted permissions show up at once.
// A throw reads as no token.
std::optional<rt::SocialLogin::AccessToken> FacebookAPIMobile::currentToken() const {
    try {
        return extension_ ? extension_->accessToken() : std::nullopt;
    } catch (...) {
        log().error("accessToken: failed", Log::uncaughtText(std::current_exception()));
        return std::nullopt;
    }
}

std::vector<std::string> FacebookAPIMobile::readPermissions() const {
    std::vector<std::string> permissions{"email"};
    if (withFriends)
        permissions.emplace_back("user_friends");
    return permissions;
}

Promise<Value> FacebookAPIMobile::login(bool forceReconnection) {
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    auto fresh = [this, life, done] {
        if (life.expired())
            return;
        auto fail = [this, life, done](const Reason& reason) {
            if (!life.expired())
                log().error("login: failed", redact(reason.message()));
            done.reject(reason);
        };
        loginRead().then(
            [this, life, done, fail](bool) {
                if (life.expired())
                    return;
                loginSuccess().then([done](const Value& result) { done.resolve(result); }, fail);
            },
            fail);
    };
    if (!sessionOpen() || forceReconnection) {
        fresh();
        return done.promise();
    }
    // An open session is tried as it is. When its profile cannot be fetched, loginSuccess has
    // already logged out before it rejects, so the second attempt can open a new session; only the
    // failure of that attempt reaches the caller.
    loginSuccess().then([done](const Value& result) { done.resolve(result); }, [fresh](const Reason&) { fresh(); });
    return done.promise();
}

Promise<bool> FacebookAPIMobile::loginRead() {
    if (sessionOpen())
        return Promise<bool>::resolvedWith(true);
    // No extension would ever answer.
    if (!isAvailable()) {
        log().error("Session login is not available");
        return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
    }
    Deferred<bool> done;
    std::weak_ptr<void> life = lifeToken();
    // The extension holds the listener, so a shared pointer inside it would keep the extension
    // alive through its own listener.
    std::weak_ptr<rt::SocialLogin> weak = extension_;
    // The listener is built before its id is known. Both share this cell, which is filled once the
    // registration returns.
    auto id = std::make_shared<rt::SlotId>(0);
    auto settle = [weak, id] {
        if (auto extension = weak.lock())
            extension->removeSessionListener(*id);
    };
    *id = extension_->addSessionListener([this, life, weak, done, settle](const SessionEvent& event) {
        // A profile event is not the answer to the login, so the listener stays registered for the
        // one that is.
        if (event.kind == SessionEvent::Kind::ProfileInfo) {
            if (!life.expired())
                log().info("Session profile:", event.name);
            return;
        }
        // Comes before the life check, and needs no member, so the listener is removed even when
        // the service is already gone.
        settle();
        if (life.expired())
            return;
        switch (event.kind) {
        case SessionEvent::Kind::Opened: {
            std::optional<rt::SocialLogin::AccessToken> token = currentToken();
            if (token)
                log().info("Session opened: user", token->userId, "expires", token->expiryMs, "permissions",
                           joined(token->granted));
            done.resolve(true);
            return;
        }
        case SessionEvent::Kind::OpenError:
            log().error("Session open error: " + event.message);
            break;
        case SessionEvent::Kind::LoginDisabled:
            log().error("Session login is disabled");
            break;
        // Kinds without a case of their own end as cancelled too, just without a log line.
        default:
            break;
        }
        done.reject(std::string(Err::CANCELLED));
    });
    try {
        extension_->openSession(readPermissions());
    } catch (...) {
        // openSession threw, so the attempt ends here: the listener goes and the caller is
        // answered directly.
        settle();
        log().error("Session open error: " + Log::uncaughtText(std::current_exception()));
        done.reject(std::string(Err::CANCELLED));
    }
    return done.promise();
}

Promise<Value> FacebookAPIMobile::loginSuccess() {
    const std::optional<rt::SocialLogin::AccessToken> token = currentToken();
    // Another account's session: what the service kept belongs to the previous one.
    if (!token || (info.is_object() && !token->userId.empty() && info.value("id", Value()) != token->userId))
        clearSession();
    if (token) {
        accessToken_ = token->token;
        // An expiry of 0 or less would make the session invalid at once, so now plus
        // DEFAULT_TOKEN_LIFE stands in for it.
        expiryTime_ = token->expiryMs > 0 ? token->expiryMs : TimeUtils::now() + DEFAULT_TOKEN_LIFE;
    }
    Deferred<Value> done;
    std::weak_ptr<void> life = lifeToken();
    getInfo().then(
        [this, life, done](const Value& profile) {
            if (life.expired())
                return;
            done.resolve(Value{{"id", profile.value("id", Value())}, {"token", accessToken_.value_or("")}});
        },
        [this, life, done](const Reason& reason) {
            if (!life.expired()) {
                log().warn("loginSuccess: failed", redact(reason.message()));
                // Must run before the reject: login retries from there, and loginRead would
                // resolve without opening anything if the old session were still open.
                logout();
            }
            done.reject(reason);
        });
    return done.promise();
}

void FacebookAPIMobile::logout() {
    try {
        if (extension_)
            extension_->closeSession();
    } catch (...) {
        log().error("logout: failed", Log::uncaughtText(std::current_exception()));
    }
    // Runs even when closing the native session threw, so the token and profile kept here are
    // forgotten either way.
    FacebookAPIProxy::logout();
}

Promise<bool> FacebookAPIMobile::hasPermissions(const std::string& permissions) {
    const std::optional<rt::SocialLogin::AccessToken> token = currentToken();
    if (!token)
        return Promise<bool>::resolvedWith(false);
    // With only "email" granted, "email,user_friends" fails at the second name. Empty pieces are
    // kept by the split, so a trailing comma asks for an empty name as well.
    for (const std::string& name : splitAtCommas(permissions)) {
        if (token->granted.count(name) == 0)
            return Promise<bool>::resolvedWith(false);
    }
    return Promise<bool>::resolvedWith(true);
}

// Registers a listener for one outcome and returns its id, which the caller needs to remove it
// when the dialog call throws. The extension must exist, so callers check for it first. The
// handler runs only while the service lives and may therefore use this without a check of its own.
rt::SlotId FacebookAPIMobile::awaitOutcome(Channel channel, OutcomeHandler handler) {
    std::weak_ptr<void> life = lifeToken();
    auto id = std::make_shared<rt::SlotId>(0);
    auto listener = [this, life, channel, id, handler = std::move(handler)](const Outcome& outcome) {
        if (life.expired())
            return;
        // Removed before the handler runs, so a later outcome on the channel cannot reach a call
        // that is already answered.
        stopAwaiting(channel, *id);
        handler(outcome);
    };
    switch (channel) {
    case Channel::Permission:
        *id = extension_->addPermissionListener(std::move(listener));
        break;
    case Channel::Request:
        *id = extension_->addRequestListener(std::move(listener));
        break;
    case Channel::Share:
        *id = extension_->addShareListener(std::move(listener));
        break;
    }
    return *id;
}

void FacebookAPIMobile::stopAwaiting(Channel channel, rt::SlotId id) {
    switch (channel) {
    case Channel::Permission:
        extension_->removePermissionListener(id);
        break;
    case Channel::Request:
        extension_->removeRequestListener(id);
        break;
    case Channel::Share:
        extension_->removeShareListener(id);
        break;
    }
}

Promise<bool> FacebookAPIMobile::withPermissions(const std::string& permissions) {
    Deferred<bool> done;
    std::weak_ptr<void> life = lifeToken();
    hasPermissions(permissions).then([this, life, done, permissions](bool granted) {
        if (life.expired())
            return;
        if (granted) {
            done.resolve(true);
            return;
        }
        log().info("withPermissions: requesting", permissions);
        // Checked before awaitOutcome, which uses the extension without a null check.
        if (!isAvailable()) {
            done.reject(std::string(Err::CANCELLED));
            return;
        }
        const rt::SlotId id = awaitOutcome(Channel::Permission, [this, done](const Outcome& outcome) {
            if (outcome.kind == Outcome::Kind::Completed) {
                done.resolve(true);
                return;
            }
            if (outcome.kind == Outcome::Kind::Error)
                log().error("request permissions error: " + outcome.message);
            done.reject(std::string(Err::CANCELLED));
        });
        try {
            extension_->requestPermissions(splitAtCommas(permissions));
        } catch (...) {
            stopAwaiting(Channel::Permission, id);
            log().error("request permissions error: " + Log::uncaughtText(std::current_exception()));
            done.reject(std::string(Err::CANCELLED));
        }
    });
    return done.promise();
}

// Besides the base conditions, the current token must carry "publish_actions"; without a token the
// answer is false.
bool FacebookAPIMobile::openGraphEnabled() const {
    if (!FacebookAPIProxy::openGraphEnabled())
        return false;
    const std::optional<rt::SocialLogin::AccessToken> token = currentToken();
    return token && token->granted.count("publish_actions") != 0;
}

Promise<Asset> FacebookAPIMobile::loadPicture(const std::string& id, const std::optional<std::string>& url, int size) {
    // Built on the first picture and then kept. A storage given to the constructor wins over the
    // shared store's. If building throws, folder_ stays null, the base call still runs and the
    // next picture tries again.
    if (!folder_) {
        try {
            rt::AppStorage storage = storage_ ? *storage_ : LocalData::sharedStore()->storage();
            AssetFolderOptions options;
            options.name = "facebookPictures";
            folder_ = std::make_shared<FacebookPictureCache>(std::move(storage), PICTURE_FOLDER,
                                                             std::make_shared<RemoteFolder>(std::move(options)));
        } catch (...) {
            log().error("loadPicture: no picture cache", Log::uncaughtText(std::current_exception()));
        }
    }
    return FacebookAPIProxy::loadPicture(id, url, size);
}

Promise<Value> FacebookAPIMobile::request(const std::string& message, const std::string& data, const std::string& ids) {
    // An invalid session has its own error, told apart from the cancelled one that an absent
    // extension or a closed dialog gives.
    if (!isSessionValid())
        return Promise<Value>::rejectedWith(std::string(Err::FACEBOOK_SESSION_EXPIRED));
    if (!isAvailable()) {
        log().info("request not possible");
        return Promise<Value>::rejectedWith(std::string(Err::CANCELLED));
    }
    // Of 60 ids at most 50 go on to the dialog, picked after a shuffle.
    const std::string limited = getLimitedRequestIds(ids);
    log().info("request:", message, limited, data);
    const std::vector<std::string> to = splitAtCommas(limited);
    Deferred<Value> done;
    const rt::SlotId id = awaitOutcome(Channel::Request, [this, done, to](const Outcome& outcome) {
        if (outcome.kind == Outcome::Kind::Completed) {
            // These are the ids handed to the dialog, after the limit; the outcome itself is not
            // asked who was reached.
            done.resolve(Value{{"to", to}});
            return;
        }
        if (outcome.kind == Outcome::Kind::Error)
            log().error("requests: error", outcome.message);
        done.reject(std::string(Err::CANCELLED));
    });
    try {
        extension_->showRequestDialog(to, message, data);
    } catch (...) {
        stopAwaiting(Channel::Request, id);
        log().error("requests: error", Log::uncaughtText(std::current_exception()));
        done.reject(std::string(Err::CANCELLED));
    }
    return done.promise();
}

// Title, message and picture are left unnamed because the link content takes only the address, the
// ref and the people. The session is not checked here, unlike in request; canShareLink alone
// decides.
Promise<Value> FacebookAPIMobile::share(const std::string&, const std::string&, const std::optional<std::string>& url,
                                        const std::optional<std::string>&, const std::optional<std::string>& to,
                                        const std::optional<std::string>& ref) {
    bool possible = false;
    try {
        possible = extension_ && extension_->canShareLink();
    } catch (...) {
        log().error("share: failed", Log::uncaughtText(std::current_exception()));
    }
    // Also reached when canShareLink threw, as possible is then still false.
    if (!possible) {
        log().info("share not possible");
        return Promise<Value>::rejectedWith(std::string(Err::CANCELLED));
    }
    rt::SocialLogin::LinkContent content;
    content.url = url;
    content.ref = ref;
    if (to)
        content.peopleIds = splitAtCommas(*to);
    Deferred<Value> done;
    const rt::SlotId id = awaitOutcome(Channel::Share, [this, done](const Outcome& outcome) {
        if (outcome.kind == Outcome::Kind::Completed) {
            // A completed share without a post id still resolves, with null, so callers must not
            // read null as a failure.
            done.resolve(outcome.postId ? Value(*outcome.postId) : Value(nullptr));
            return;
        }
        if (outcome.kind == Outcome::Kind::Error)
            log().error("requests: error", outcome.message);
        done.reject(std::string(Err::CANCELLED));
    });
    try {
        extension_->showShareDialog(content);
    } catch (...) {
        stopAwaiting(Channel::Share, id);
        log().error("requests: error", Log::uncaughtText(std::current_exception()));
        done.reject(std::string(Err::CANCELLED));
    }
    return done.promise();
}

Log& FacebookAPIMobile::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.facebook.native.FacebookAPIMobile"));
    return log;
}

} // namespace orvane
