/*
 * Connects the native push and local notification services to the game. The constructor sets up
 * the channel and forwards each push through onPush to signalPush. registerPush checks the
 * authorisation, asks for it if undecided, then waits in performRegistration for a token; settle
 * ends the attempt with the token or a reason. Either native service may be null, and native
 * errors are logged or turned into an empty answer or a rejection.
 */
#include "orvane/multiplatform/push/PushAPIMobile.h"

#include "orvane/multiplatform/CoreMobileIntializer.h"

namespace orvane {

namespace {

const char* kindText(rt::PushNotifications::PushEvent::Kind kind) {
    return kind == rt::PushNotifications::PushEvent::Kind::Received ? "received" : "selected";
}

} // namespace

PushAPIMobile::PushAPIMobile(std::optional<std::string> id, std::shared_ptr<rt::PushNotifications> push,
                             std::shared_ptr<rt::LocalNotifications> local)
    : push_(std::move(push)), local_(std::move(local)) {
    // A failure in here is logged and leaves the object constructed, so the game can start without
    // notifications.
    try {
        CoreMobileIntializer::create();
        if (push_)
            push_->setup({SERVICE, id.value_or(""), CHANNEL_ID, CHANNEL_NAME});
        // initLocalNotif catches its own errors, so a failed local setup does not keep the push
        // listener below from being added.
        if (local_)
            initLocalNotif(*local_, log());
        log().info("init: supported", "local:", local_ && local_->isSupported(),
                   "push:", push_ && push_->isSupported());
        if (push_) {
            std::weak_ptr<void> life = lifeToken();
            pushListeners_.push_back(
                push_->addPushListener([this, life](const rt::PushNotifications::PushEvent& event) {
                    if (!life.expired())
                        onPush(event);
                }));
        }
    } catch (...) {
        log().error("init: notifications failed", Log::uncaughtText(std::current_exception()));
    }
}

// A virtual call in a destructor stays in this class, so an override of dispose in a derived class
// is not run from here.
PushAPIMobile::~PushAPIMobile() {
    if (!disposed())
        dispose();
}

void PushAPIMobile::initLocalNotif(rt::LocalNotifications& local, Log& log) {
    try {
        local.setupChannel(CHANNEL_ID, CHANNEL_NAME);
    } catch (const std::exception& e) {
        log.info(e.what());
        log.error("init: local notifications failed");
    } catch (...) {
        log.error("init: local notifications failed");
    }
}

// Answered by the local notification service alone; push support plays no part.
bool PushAPIMobile::isAvailable() const {
    try {
        return local_ && local_->isSupported();
    } catch (...) {
        return false;
    }
}

std::optional<std::string> PushAPIMobile::token() const {
    try {
        return push_ ? push_->token() : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// Received and selected pushes go the same way. The kind, application state and launch flag reach
// just the log; listeners get the payload.
void PushAPIMobile::onPush(const rt::PushNotifications::PushEvent& event) {
    log().info("push", kindText(event.kind), "state:", event.applicationState, "started app:", event.startedApp);
    handlePushData(event.payload);
}

Promise<std::string> PushAPIMobile::registerPush() {
    // A call during a running registration shares its promise instead of asking the player a
    // second time.
    if (registering())
        return _registerDeferred->promise();
    _registerDeferred.emplace();
    // The listeners carry their own copy, which ties their outcome to this attempt.
    const Deferred<std::string> pending = *_registerDeferred;
    try {
        if (!push_)
            throw std::runtime_error("no push extension");
        const auto now = push_->authorisation();
        if (now == rt::PushNotifications::Authorisation::Authorised) {
            performRegistration(pending);
        } else if (now == rt::PushNotifications::Authorisation::NotDetermined) {
            std::weak_ptr<void> life = lifeToken();
            // Added before requestAuthorisation below, so that an answer given at once is not
            // missed.
            authorisationListener_ =
                push_->addAuthorisationListener([this, life, pending](rt::PushNotifications::Authorisation answer) {
                    if (life.expired() || !registering())
                        return;
                    // Not a decision yet, so the listener stays for the real answer.
                    if (answer == rt::PushNotifications::Authorisation::NotDetermined)
                        return;
                    push_->removeAuthorisationListener(authorisationListener_);
                    authorisationListener_ = 0;
                    if (answer == rt::PushNotifications::Authorisation::Authorised) {
                        // Needs its own try: the outer one has usually been left by the time the
                        // player answers.
                        try {
                            performRegistration(pending);
                        } catch (...) {
                            log().error("register: failed", Log::uncaughtText(std::current_exception()));
                            settle(pending, std::nullopt, "push.registration.error");
                        }
                    } else {
                        settle(pending, std::nullopt, "push.registration.rejected");
                    }
                });
            push_->requestAuthorisation();
        } else {
            // The player refused earlier, so the promise rejects without another request to the
            // system.
            log().info("already rejected");
            settle(pending, std::nullopt, "push.registration.rejected");
        }
    } catch (...) {
        log().error("register: failed", Log::uncaughtText(std::current_exception()));
        settle(pending, std::nullopt, "push.registration.error");
    }
    return pending.promise();
}

void PushAPIMobile::performRegistration(const Deferred<std::string>& pending) {
    using Event = rt::PushNotifications::RegistrationEvent;
    std::weak_ptr<void> life = lifeToken();
    // Listening starts before registerForPush, so an immediate result is caught. Registering only
    // reports progress and leaves the attempt open.
    registrationListener_ = push_->addRegistrationListener([this, life, pending](const Event& event) {
        if (life.expired() || !registering())
            return;
        switch (event.kind) {
        case Event::Kind::Registering:
            log().debug("registering");
            return;
        case Event::Kind::Succeeded:
        // A changed token serves as well as a first one: whichever event comes first resolves the
        // promise.
        case Event::Kind::TokenChanged:
            settle(pending, event.token, nullptr);
            return;
        case Event::Kind::Failed:
            log().error("register: failed", event.message);
            // Failed and Error differ for the caller in the reason alone: "rejected" here, "error"
            // below.
            settle(pending, std::nullopt, "push.registration.rejected");
            return;
        case Event::Kind::Error:
            log().error("register: error", event.message);
            settle(pending, std::nullopt, "push.registration.error");
            return;
        }
    });
    push_->registerForPush();
    if (local_)
        local_->registerForNotifications();
}

// With a token the reason is not read, so it may be null; without one it must name the failure.
void PushAPIMobile::settle(const Deferred<std::string>& pending, std::optional<std::string> token, const char* reason) {
    // The first outcome settles the registration; later events of the extension find nothing pending.
    stopAwaiting();
    if (token)
        pending.resolve(std::move(*token));
    else
        pending.reject(Reason(reason));
}

// An id of 0 means no listener. Both ids are reset, so a second call, such as dispose after
// settle, removes nothing twice.
void PushAPIMobile::stopAwaiting() {
    if (!push_)
        return;
    if (authorisationListener_)
        push_->removeAuthorisationListener(authorisationListener_);
    if (registrationListener_)
        push_->removeRegistrationListener(registrationListener_);
    authorisationListener_ = 0;
    registrationListener_ = 0;
}

void PushAPIMobile::sendLocalNotification(std::int32_t notificationId, const std::string& title,
                                          const std::string& message, std::int32_t milliseconds) {
    // Scheduling replaces an earlier notification with the same id. The cancel catches its own
    // errors, so the new one is still tried.
    cancelLocalNotification(notificationId);
    log().debug("sendLocalNotification", notificationId, title, milliseconds);
    try {
        // The native service takes seconds: 1500 ms becomes 1.5.
        if (local_)
            local_->schedule({notificationId, milliseconds * 0.001, title, message});
    } catch (...) {
        log().error("sendLocalNotification: failed", Log::uncaughtText(std::current_exception()));
    }
}

void PushAPIMobile::cancelLocalNotification(std::int32_t notificationId) {
    log().debug("cancelLocalNotification", notificationId);
    try {
        if (local_)
            local_->cancel(notificationId);
    } catch (...) {
        log().error("cancelLocalNotification: failed", Log::uncaughtText(std::current_exception()));
    }
}

void PushAPIMobile::cancelAllLocalNotifications() {
    log().info("cancelAllLocalNotifications");
    try {
        if (local_)
            local_->cancelAll();
    } catch (...) {
        log().error("cancelAllLocalNotifications: failed", Log::uncaughtText(std::current_exception()));
    }
}

// Detaches from the native service first, then the base drops the listeners of signalPush.
void PushAPIMobile::dispose() {
    stopAwaiting();
    if (push_) {
        for (rt::SlotId id : pushListeners_)
            push_->removePushListener(id);
    }
    pushListeners_.clear();
    PushAPI::dispose();
}

Log& PushAPIMobile::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.push.PushAPIMobile"));
    return log;
}

} // namespace orvane
