// The game-services extension: the platform's sign-in with the player's id, name and the token the
// game server checks, leaderboards and achievements. Every outcome arrives as a loop event. This
// base is "not available".
#pragma once

#include "runtime/signal/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {

class GameServices {
public:
    // Which of the platform's game services to drive: the store's, or the operating system's.
    enum class Service { None, Store, System };

    struct Player {
        std::string id;
        std::string displayName;
        // Proves the player to the game server; a secret: never logged or shown.
        std::string verificationToken;
    };

    struct Event {
        enum class Kind {
            Initialised,
            SignInSucceeded,
            SignInFailed,
            PlayerLoaded,
            PlayerFailed,
            SignOutSucceeded,
            LeaderboardClosed,
            AchievementsClosed,
            SubmitSucceeded,
            SubmitFailed,
        };
        Kind kind = Kind::Initialised;
        std::string message; // the error text of a failure
        Player player;       // of PlayerLoaded
    };

    GameServices() = default;
    virtual ~GameServices() = default;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    virtual bool isSupported(Service /*service*/) { return false; }
    // The outcome is Initialised.
    virtual void initialize(Service /*service*/) {}
    virtual bool isSignedIn() { return false; }
    // SignInSucceeded or SignInFailed.
    virtual void signIn() {}
    // PlayerLoaded or PlayerFailed.
    virtual void loadPlayer() {}
    // LeaderboardClosed once the player leaves the screen.
    virtual void showLeaderboard(const std::string& /*id*/) {}
    // AchievementsClosed once the player leaves the screen.
    virtual void showAchievements() {}
    virtual bool areAchievementsSupported() { return false; }
    // No outcome is sent.
    virtual void unlockAchievement(const std::string& /*id*/) {}
    // SubmitSucceeded or SubmitFailed.
    virtual void submitScore(const std::string& /*id*/, std::int32_t /*score*/) {}
    // SignOutSucceeded.
    virtual void signOut() {}

    SlotId addListener(std::function<void(const Event&)> listener) { return events_.add(std::move(listener)); }
    void removeListener(SlotId id) { events_.remove(id); }
    std::size_t listenerCount() const { return events_.numListeners(); }

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<GameServices> shared();
    static void setShared(std::shared_ptr<GameServices> services);

protected:
    // Stand-ins call this from a loop event.
    void dispatch(const Event& event) { events_.dispatch(event); }

private:
    Signal<const Event&> events_;
};

} // namespace rt
