// Test double of the game-services extension: which services the device offers, scripted
// sign-ins, player loads and score submits (delivered on the loop's clock), screens that close by
// themselves, and a record of every call with its arguments. The loaded player's token signs
// linkService + ":" + the player's id with a test private key, as the stand-in server checks it.
#pragma once

#include "runtime/native/GameServices.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rt {

class ScriptedGameServices : public GameServices {
public:
    struct Options {
        std::set<Service> supported{Service::Store};
        // PEM text of the RSA key that signs the player's token; none leaves the token empty.
        std::string signingKeyPem;
        std::string linkService = "playstore";
        double initialiseMs = 0;
        // How long the leaderboard and achievements screens stay up.
        double screenMs = 0;
    };
    // One scripted outcome: success, or failure with its message, delayMs after the call.
    struct Step {
        bool ok = true;
        std::string message;
        double delayMs = 0;
    };

    ScriptedGameServices() : ScriptedGameServices(Options{}) {}
    explicit ScriptedGameServices(Options options);
    ~ScriptedGameServices() override;

    bool isSupported(Service service) override;
    void initialize(Service service) override;
    bool isSignedIn() override;
    void signIn() override;
    void loadPlayer() override;
    void showLeaderboard(const std::string& id) override;
    void showAchievements() override;
    bool areAchievementsSupported() override;
    void unlockAchievement(const std::string& id) override;
    void submitScore(const std::string& id, std::int32_t score) override;
    void signOut() override;

    // The player that loads; a successful sign-in signs this player in.
    void setPlayer(std::string id, std::string displayName);
    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void setAchievementsSupported(bool supported) { achievements_ = supported; }
    // Each call of the kind takes the next step. Without one a sign-in never answers, and a player
    // load or a submit succeeds at once.
    void scriptSignIn(Step step) { signIns_.push_back(std::move(step)); }
    void scriptPlayerLoad(Step step) { loads_.push_back(std::move(step)); }
    void scriptSubmit(Step step) { submits_.push_back(std::move(step)); }

    // Every call in order, with its arguments after blanks ("submitScore best 120").
    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t count(const std::string& call) const;
    // The token a player with this id gets.
    std::string tokenFor(const std::string& playerId) const;

private:
    void later(double delayMs, std::function<void()> step);
    static Step next(std::deque<Step>& steps, Step fallback);

    Options options_;
    Player player_;
    bool signedIn_ = false;
    bool achievements_ = true;
    std::deque<Step> signIns_;
    std::deque<Step> loads_;
    std::deque<Step> submits_;
    std::vector<std::string> calls_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
