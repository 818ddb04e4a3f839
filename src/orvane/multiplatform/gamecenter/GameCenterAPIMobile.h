// The game services over the game-services extension. A refused, failed or abandoned sign-in, or
// a sign-out, is remembered on the device, so the game never signs in by itself afterwards; only
// a forced login (the player's own action) does. Unlocks and score submits reach the extension
// one at a time, each queue in call order.
#pragma once

#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/utils/LocalData.h"
#include "runtime/native/GameServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace orvane {

class GameCenterAPIMobile : public GameCenterAPI {
public:
    // After this long without an outcome the player may abort the sign-in.
    static constexpr double SIGN_IN_ALERT_MS = 30000;

    // Opens the record "GameCenterAPI" + the type with its first letter in upper case, and sets the
    // extension up once per process when the device supports it.
    explicit GameCenterAPIMobile(std::optional<std::string> type = std::nullopt,
                                 std::shared_ptr<rt::GameServices> extension = rt::GameServices::shared());
    ~GameCenterAPIMobile() override;

    // The extension has been set up in this process; stays true across reboots.
    static bool created() { return created_; }
    // Forgets the set-up (tests).
    static void resetForTesting() { created_ = false; }

    bool isAvailable() const override;
    bool isConnected() const override;
    // Rejects "gamecenter.rejected" without asking the extension when not forced after a refusal.
    Promise<GameCenterPlayer> login(bool force = false) override;
    // Stores the refusal first. Without the extension nothing more is needed and it resolves true.
    Promise<bool> logout() override;
    Promise<bool> showLeaderboard(const std::string& id) override;
    Promise<bool> showAchievements() override;
    Promise<std::string> unlockAchievement(const std::string& id) override;
    Promise<std::string> submitScore(const std::string& id, std::int32_t score) override;

    // Takes away a sign-in alert and stops listening to the extension.
    void dispose() override;

protected:
    bool isSupported() const;
    // The player has not refused.
    bool isAccepted() const;
    void saveSignOutPreference();
    virtual Promise<GameCenterPlayer> signIn();
    virtual Promise<bool> signOut();
    virtual Promise<bool> displayLeaderboard(const std::string& id);
    virtual Promise<bool> displayAchievements();
    virtual Promise<std::string> doUnlockAchievement(const std::string& id);
    virtual Promise<std::string> doSubmitScore(const std::string& id, std::int32_t score);
    // The store's id of the game's name; none when it has none. Here the name itself.
    virtual std::optional<std::string> getLeaderboardId(const std::string& id) const { return id; }
    virtual std::optional<std::string> getAchievementId(const std::string& id) const { return id; }
    Log& log() const override;

    // Pending while the extension's first initialisation runs; none afterwards and in later instances.
    std::optional<Deferred<void>> initDeferred;
    std::shared_ptr<LocalData> _shared;
    // The tails of the two queues; none until the first call.
    Promise<void> _achievementPromise;
    Promise<void> _scorePromise;

private:
    struct SignIn;
    using Handler = std::function<bool(const rt::GameServices::Event&)>;

    void setUp();
    // Listens to the extension while the service lives, until the handler returns true.
    rt::SlotId listen(Handler handler);
    void unlisten(rt::SlotId id);
    // Ends a sign-in: stops its timer, takes its alert away and stops listening.
    void cleanUp(SignIn& attempt);
    void showAbortAlert(const std::shared_ptr<SignIn>& attempt);
    // Shows one of the extension's screens and resolves with true once it closes.
    Promise<bool> openScreen(rt::GameServices::Event::Kind closes, const char* operation,
                             const std::function<void()>& show);
    // Runs the operation once the queue's previous one has settled, whatever its outcome.
    Promise<std::string> enqueue(Promise<void>& tail, std::function<Promise<std::string>()> operation);

    std::shared_ptr<rt::GameServices> extension_;
    std::set<rt::SlotId> listeners_;
    std::set<std::shared_ptr<SignIn>> signIns_;

    static inline bool created_ = false;
};

} // namespace orvane
