/*
 * Turns the extension's events into promises. Operations that wait for an outcome register a
 * handler through listen before they call the extension, and the handler settles a Deferred when
 * the matching event arrives. login wraps signIn with the stored refusal, the player field and
 * signalLoginChanged, while signIns_ owns the attempts still running. Unlocks and submits pass
 * through enqueue. Callbacks that could outlive the service hold its life token weakly and test it
 * before they touch members.
 */
#include "orvane/multiplatform/gamecenter/GameCenterAPIMobile.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "runtime/loop/Loop.h"

#include <cctype>

namespace orvane {

namespace {

using Event = rt::GameServices::Event;
using Kind = rt::GameServices::Event::Kind;
using Service = rt::GameServices::Service;

// Only the presence of this key counts, not its value; a successful login erases it.
constexpr const char* REJECTED_KEY = "loginRejected";

// Type "playstore" gives "GameCenterAPIPlaystore"; no type or an empty one gives plain
// "GameCenterAPI". The cast to unsigned char is needed because toupper is undefined for negative
// values other than EOF.
std::string recordName(const std::optional<std::string>& type) {
    std::string name = type.value_or("");
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "GameCenterAPI" + name;
}

template <class T> Promise<T> rejectWith(std::string_view code) {
    return Promise<T>::rejectedWith(std::string(code));
}

} // namespace

// One sign-in attempt, owned by signIns_ while it runs. The timer, the listener and the alert
// refer to it weakly, so none keeps a finished attempt alive. signedIn marks the first of the two
// steps as done; settled marks the end, after which late callbacks do nothing.
struct GameCenterAPIMobile::SignIn {
    Deferred<GameCenterPlayer> done;
    rt::TimerId timer = 0;
    rt::SlotId listener = 0;
    std::function<void()> dismissAlert;
    bool signedIn = false;
    bool settled = false;
};

// The record name is built from this->type because the parameter has already been moved into the
// base.
GameCenterAPIMobile::GameCenterAPIMobile(std::optional<std::string> type, std::shared_ptr<rt::GameServices> extension)
    : GameCenterAPI(std::move(type)), _shared(std::make_shared<LocalData>(recordName(this->type))),
      extension_(std::move(extension)) {
    if (!isSupported()) {
        log().info(recordName(this->type) + " not supported on this platform");
        return;
    }
    // The flag is shared by the whole process, so a later instance skips the set-up, has no
    // initDeferred and lets login start at once. setUp catches its own exceptions, so the flag is
    // set after a failed set-up too.
    if (!created_) {
        setUp();
        created_ = true;
    }
}

GameCenterAPIMobile::~GameCenterAPIMobile() {
    if (!disposed())
        dispose();
}

void GameCenterAPIMobile::setUp() {
    try {
        // Store wins when the device offers both services.
        const Service service = extension_->isSupported(Service::Store)    ? Service::Store
                                : extension_->isSupported(Service::System) ? Service::System
                                                                           : Service::None;
        // Must exist before initialize is called, so that an event raised during that call finds
        // it.
        initDeferred.emplace();
        listen([this](const Event& event) {
            if (event.kind != Kind::Initialised)
                return false;
            log().info("gamecenter initialised");
            if (initDeferred) {
                initDeferred->resolve();
                initDeferred.reset();
            }
            return true;
        });
        extension_->initialize(service);
    } catch (...) {
        log().error("init: failed", Log::uncaughtText(std::current_exception()));
        // Resolved rather than rejected, so a login waiting for the set-up still goes on to signIn
        // and gets its outcome there.
        if (initDeferred) {
            initDeferred->resolve();
            initDeferred.reset();
        }
    }
}

bool GameCenterAPIMobile::isSupported() const {
    try {
        return extension_ && (extension_->isSupported(Service::Store) || extension_->isSupported(Service::System));
    } catch (...) {
        log().error("isSupported: failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

bool GameCenterAPIMobile::isAvailable() const {
    return created_;
}

bool GameCenterAPIMobile::isConnected() const {
    try {
        return extension_ && extension_->isSignedIn();
    } catch (...) {
        log().error("isConnected: failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

bool GameCenterAPIMobile::isAccepted() const {
    return !_shared->data().contains(REJECTED_KEY);
}

// The signal comes last, so its listeners find the refusal stored and player empty.
void GameCenterAPIMobile::saveSignOutPreference() {
    // Written at once, before anything is asked of the extension: the refusal must outlive the app.
    _shared->data()[REJECTED_KEY] = true;
    _shared->save(false);
    player.reset();
    signalLoginChanged.dispatch();
}

// The slot id is known only once addListener returns, so the callback reads it through a shared
// holder that is filled then.
rt::SlotId GameCenterAPIMobile::listen(Handler handler) {
    std::weak_ptr<void> life = lifeToken();
    auto id = std::make_shared<rt::SlotId>(0);
    *id = extension_->addListener([this, life, id, handler = std::move(handler)](const Event& event) {
        if (!life.expired() && handler(event))
            unlisten(*id);
    });
    listeners_.insert(*id);
    return *id;
}

// An id already removed is ignored. This happens in normal use: cleanUp removes the listener of a
// sign-in, then its handler returns true and the wrapper in listen calls this again.
void GameCenterAPIMobile::unlisten(rt::SlotId id) {
    if (listeners_.erase(id) != 0)
        extension_->removeListener(id);
}

// A known player who is still connected is returned without a new attempt or a signal. Forcing
// skips both that shortcut and the stored refusal. For example, after an abort login(false)
// rejects with GAMECENTER_REJECTED, while login(true) asks the extension; if that succeeds the
// mark is erased, and login(false) works again.
Promise<GameCenterPlayer> GameCenterAPIMobile::login(bool force) {
    if (!isAvailable())
        return rejectWith<GameCenterPlayer>(Err::GAMECENTER_NOTSUPPORTED);
    if (player && !force && isConnected())
        return Promise<GameCenterPlayer>::resolvedWith(*player);
    if (!force && !isAccepted())
        return rejectWith<GameCenterPlayer>(Err::GAMECENTER_REJECTED);
    Deferred<GameCenterPlayer> done;
    std::weak_ptr<void> life = lifeToken();
    // player and the record change before the promise resolves, and the signal follows, so both
    // kinds of observer find the new state. The promise is settled even when the service is gone,
    // so the caller isn't left waiting.
    auto succeeded = [this, life, done](const GameCenterPlayer& signedIn) {
        if (!life.expired()) {
            player = signedIn;
            if (!isAccepted()) {
                _shared->data().erase(REJECTED_KEY);
                _shared->save(false);
            }
        }
        done.resolve(signedIn);
        // Tested again because the service may have ended since the first test, for example in
        // reaction to the promise.
        if (!life.expired())
            signalLoginChanged.dispatch();
    };
    auto failed = [this, life, done](const Reason& reason) {
        if (!life.expired()) {
            log().error("login: failed", reason.message());
            player.reset();
            _shared->data()[REJECTED_KEY] = true;
            _shared->save(false);
        }
        done.reject(reason);
        if (!life.expired())
            signalLoginChanged.dispatch();
    };
    // setUp resolves initDeferred on success and on failure alike, so no rejection handler is
    // needed here.
    const Promise<void> ready = initDeferred ? initDeferred->promise() : Promise<void>::resolvedWith();
    ready.then([this, life, succeeded, failed] {
        if (!life.expired())
            signIn().then(succeeded, failed);
    });
    return done.promise();
}

// Runs two steps under one timer: the sign-in, then the loading of the player. SignInSucceeded
// alone settles nothing; it only asks for the player data.
Promise<GameCenterPlayer> GameCenterAPIMobile::signIn() {
    auto attempt = std::make_shared<SignIn>();
    signIns_.insert(attempt);
    std::weak_ptr<void> life = lifeToken();
    std::weak_ptr<SignIn> weak = attempt;
    // The first outcome wins. The timer, the alert and the listener are gone before the promise
    // settles, and kept holds the attempt after cleanUp has dropped the entry in signIns_.
    auto settle = [this, weak](const std::function<void(SignIn&)>& outcome) {
        if (auto kept = weak.lock(); kept && !kept->settled) {
            cleanUp(*kept);
            outcome(*kept);
        }
    };
    // The 30000 ms (30 seconds) span both steps. Running out only offers an abort: while the alert
    // is open, an event can still complete the sign-in.
    attempt->timer = rt::Loop::current().setTimeout(SIGN_IN_ALERT_MS, [this, life, weak] {
        if (auto kept = weak.lock(); kept && !life.expired() && !kept->settled)
            showAbortAlert(kept);
    });
    // Registered before the extension is asked to sign in, so an event raised inside that call is
    // not missed.
    attempt->listener = listen([this, weak, settle](const Event& event) {
        auto kept = weak.lock();
        if (!kept)
            return true;
        switch (event.kind) {
        case Kind::SignInSucceeded:
            // A repeated success must not load the player a second time.
            if (kept->signedIn)
                return false;
            kept->signedIn = true;
            try {
                extension_->loadPlayer();
            } catch (...) {
                log().error("signIn: loadPlayer failed", Log::uncaughtText(std::current_exception()));
                settle([](SignIn& a) { a.done.reject(std::string(Err::CANCELLED)); });
            }
            return false;
        case Kind::SignInFailed:
            log().error("signIn: onLoginError: " + event.message);
            // The event can be captured by reference because settle calls the outcome before it
            // returns.
            settle([&event](SignIn& a) { a.done.reject(event.message); });
            return true;
        case Kind::PlayerLoaded:
            // Player data that arrives before this attempt's own sign-in success is not taken as
            // its answer.
            if (!kept->signedIn)
                return false;
            settle([this, &event](SignIn& a) {
                a.done.resolve(GameCenterPlayer(idName, event.player.id, event.player.displayName,
                                                event.player.verificationToken));
            });
            return true;
        case Kind::PlayerFailed:
            if (!kept->signedIn)
                return false;
            log().error("signIn: onPlayerError: " + event.message);
            settle([](SignIn& a) { a.done.reject(std::string(Err::CANCELLED)); });
            return true;
        default:
            return false;
        }
    });
    try {
        extension_->signIn();
    } catch (...) {
        const std::string why = Log::uncaughtText(std::current_exception());
        log().error("signIn: onLoginError: " + why);
        settle([why](SignIn& a) { a.done.reject(why); });
    }
    // The local pointer still holds the attempt, so the promise can be read even if it was settled
    // during the call above.
    return attempt->done.promise();
}

// Without a device service no abort can be offered, and the attempt goes on waiting for an event.
void GameCenterAPIMobile::showAbortAlert(const std::shared_ptr<SignIn>& attempt) {
    const std::shared_ptr<DeviceAPI> device = external() ? external()->device() : nullptr;
    if (!device) {
        log().error("signIn: no device service for the abort alert");
        return;
    }
    DeviceDialogs::DismissibleAlert alert =
        device->showDismissibleAlert("Sign-in is abnormally long.", "Sign-in", "Abort", 400, 200);
    attempt->dismissAlert = alert.dismiss;
    std::weak_ptr<void> life = lifeToken();
    std::weak_ptr<SignIn> weak = attempt;
    // Closing the alert aborts the attempt whatever the bool says. When cleanUp takes the alert
    // away instead, settled is already true and nothing happens here. If closed rejects, the
    // attempt simply goes on.
    alert.closed.then(
        [this, life, weak](bool) {
            auto kept = weak.lock();
            if (!kept || kept->settled || life.expired())
                return;
            log().error("signIn: onLoginAbort");
            kept->dismissAlert = nullptr; // it has hidden already
            cleanUp(*kept);
            kept->done.reject(std::string(Err::CANCELLED));
        },
        [](const Reason&) {});
}

// The caller must hold its own shared_ptr, because the entry erased here may be the last other
// owner. settled is set first, so a callback set off by the dismissal sees a finished attempt.
// Settling the promise is left to the caller.
void GameCenterAPIMobile::cleanUp(SignIn& attempt) {
    attempt.settled = true;
    rt::Loop::current().clearTimer(attempt.timer);
    // Taken out and cleared before it is called, so it can't run twice; a moved-from std::function
    // has unspecified content, hence the explicit null.
    if (auto dismiss = std::move(attempt.dismissAlert)) {
        attempt.dismissAlert = nullptr;
        dismiss();
    }
    unlisten(attempt.listener);
    // Only a reference is at hand, so the owning pointer is found by address.
    for (auto it = signIns_.begin(); it != signIns_.end(); ++it) {
        if (it->get() == &attempt) {
            signIns_.erase(it);
            break;
        }
    }
}

// The refusal is stored and listeners are told before the extension is asked, so both hold even if
// its sign-out throws.
Promise<bool> GameCenterAPIMobile::logout() {
    saveSignOutPreference();
    // Nothing is signed in without the extension.
    if (!isAvailable())
        return Promise<bool>::resolvedWith(true);
    return signOut();
}

Promise<bool> GameCenterAPIMobile::signOut() {
    Deferred<bool> done;
    const rt::SlotId id = listen([this, done](const Event& event) {
        if (event.kind != Kind::SignOutSucceeded)
            return false;
        log().info("signOut: ok");
        done.resolve(true);
        return true;
    });
    try {
        extension_->signOut();
    } catch (...) {
        // Still resolves with true: logout has already forgotten the player and stored the
        // refusal.
        log().error("signOut: failed", Log::uncaughtText(std::current_exception()));
        unlisten(id);
        done.resolve(true);
    }
    return done.promise();
}

Promise<bool> GameCenterAPIMobile::showLeaderboard(const std::string& id) {
    if (!isConnected())
        return rejectWith<bool>(Err::GAMECENTER_NOTCONNECTED);
    return displayLeaderboard(id);
}

Promise<bool> GameCenterAPIMobile::displayLeaderboard(const std::string& id) {
    const std::optional<std::string> storeId = getLeaderboardId(id);
    if (!storeId) {
        log().error("displayLeaderboard: id missing");
        return rejectWith<bool>(Err::GAMECENTER_LEADERBOARD_UNKNOWN);
    }
    // openScreen calls show before it returns, so storeId can be captured by reference.
    return openScreen(Kind::LeaderboardClosed, "displayLeaderboard",
                      [this, &storeId] { extension_->showLeaderboard(*storeId); });
}

Promise<bool> GameCenterAPIMobile::showAchievements() {
    if (!isConnected())
        return rejectWith<bool>(Err::GAMECENTER_NOTCONNECTED);
    return displayAchievements();
}

Promise<bool> GameCenterAPIMobile::displayAchievements() {
    return openScreen(Kind::AchievementsClosed, "displayAchievements", [this] { extension_->showAchievements(); });
}

// The listener is in place before show runs, so a close reported during that call counts. If show
// throws, no close event is expected, so the listener is removed at once.
Promise<bool> GameCenterAPIMobile::openScreen(rt::GameServices::Event::Kind closes, const char* operation,
                                              const std::function<void()>& show) {
    Deferred<bool> closed;
    const rt::SlotId listener = listen([closed, closes](const Event& event) {
        if (event.kind != closes)
            return false;
        closed.resolve(true);
        return true;
    });
    try {
        show();
    } catch (...) {
        log().error(std::string(operation) + ": failed", Log::uncaughtText(std::current_exception()));
        unlisten(listener);
        closed.reject(std::string(Err::GAMECENTER_NOTSUPPORTED));
    }
    return closed.promise();
}

// Chains the operation behind tail, then makes its own completion the new tail. With unlocks A, B
// and C, B starts once A has settled and C once B has; if A rejects, only A's caller sees it. Each
// queue has its own tail, so a slow submit doesn't hold up an unlock.
Promise<std::string> GameCenterAPIMobile::enqueue(Promise<void>& tail,
                                                  std::function<Promise<std::string>()> operation) {
    Deferred<std::string> done;
    std::weak_ptr<void> life = lifeToken();
    auto run = [life, done, operation = std::move(operation)] {
        // The operation uses the service, so once that is gone a queued call is cancelled instead
        // of run.
        if (life.expired()) {
            done.reject(std::string(Err::CANCELLED));
            return;
        }
        operation().then([done](const std::string& name) { done.resolve(name); },
                         [done](const Reason& reason) { done.reject(reason); });
    };
    const Promise<void> previous = tail.valid() ? tail : Promise<void>::resolvedWith();
    previous.then(run, [run](const Reason&) { run(); });
    // Both outcomes become a plain resolve, so one failure doesn't pass down the queue.
    tail = done.promise().then([](const std::string&) {}, [](const Reason&) {});
    return done.promise();
}

Promise<std::string> GameCenterAPIMobile::unlockAchievement(const std::string& id) {
    bool supported = false;
    try {
        // isConnected is false without an extension, so the order of this test also guards the
        // pointer. A throw leaves supported false.
        supported = isConnected() && extension_->areAchievementsSupported();
    } catch (...) {
        log().error("unlockAchievement: failed", Log::uncaughtText(std::current_exception()));
    }
    if (!supported)
        return rejectWith<std::string>(Err::GAMECENTER_NOTCONNECTED);
    return enqueue(_achievementPromise, [this, id] { return doUnlockAchievement(id); });
}

// Waits for no event: the promise resolves as soon as the extension has taken the call, with the
// game's name rather than the store's id.
Promise<std::string> GameCenterAPIMobile::doUnlockAchievement(const std::string& id) {
    const std::optional<std::string> storeId = getAchievementId(id);
    if (!storeId) {
        log().error("doUnlockAchievement: id missing");
        return rejectWith<std::string>(Err::GAMECENTER_ACHIEVEMENT_UNKNOWN);
    }
    try {
        extension_->unlockAchievement(*storeId);
    } catch (...) {
        log().error("doUnlockAchievement: failed", Log::uncaughtText(std::current_exception()));
        return rejectWith<std::string>(Err::GAMECENTER_NOTSUPPORTED);
    }
    return Promise<std::string>::resolvedWith(id);
}

// The connection is tested at the call, not again when the submit's turn comes.
Promise<std::string> GameCenterAPIMobile::submitScore(const std::string& id, std::int32_t score) {
    if (!isConnected())
        return rejectWith<std::string>(Err::GAMECENTER_NOTCONNECTED);
    return enqueue(_scorePromise, [this, id, score] { return doSubmitScore(id, score); });
}

Promise<std::string> GameCenterAPIMobile::doSubmitScore(const std::string& id, std::int32_t score) {
    const std::optional<std::string> storeId = getLeaderboardId(id);
    if (!storeId) {
        log().error("doSubmitScore: id missing");
        return rejectWith<std::string>(Err::GAMECENTER_LEADERBOARD_UNKNOWN);
    }
    Deferred<std::string> done;
    // The event isn't matched to an id. The handler relies on the queue, which lets a submit start
    // only after the previous one has settled.
    const rt::SlotId listener = listen([done, id](const Event& event) {
        if (event.kind == Kind::SubmitSucceeded)
            done.resolve(id);
        else if (event.kind == Kind::SubmitFailed)
            done.reject(event.message);
        else
            return false;
        return true;
    });
    try {
        extension_->submitScore(*storeId, score);
    } catch (...) {
        log().error("doSubmitScore: failed", Log::uncaughtText(std::current_exception()));
        unlisten(listener);
        done.reject(std::string(Err::GAMECENTER_NOTSUPPORTED));
    }
    return done.promise();
}

// Sign-ins go first because cleanUp also stops their timers and alerts; the second loop removes
// the listeners left. Both loops restart from begin since each pass erases from the set, and the
// copied pointer keeps the attempt alive during cleanUp.
void GameCenterAPIMobile::dispose() {
    while (!signIns_.empty()) {
        const std::shared_ptr<SignIn> attempt = *signIns_.begin();
        cleanUp(*attempt);
    }
    while (!listeners_.empty())
        unlisten(*listeners_.begin());
    GameCenterAPI::dispose();
}

Log& GameCenterAPIMobile::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.gamecenter.GameCenterAPIMobile"));
    return log;
}

} // namespace orvane
