#include "testing/runtime/native/ScriptedGameServices.h"

#include "runtime/loop/Loop.h"
#include "testing/runtime/native/SignText.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

ScriptedGameServices::ScriptedGameServices(Options options) : options_(std::move(options)) {
    setPlayer("player-1", "Player One");
}

ScriptedGameServices::~ScriptedGameServices() = default;

std::size_t ScriptedGameServices::count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

void ScriptedGameServices::later(double delayMs, std::function<void()> step) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(delayMs, [life, step = std::move(step)] {
        if (!life.expired())
            step();
    });
}

ScriptedGameServices::Step ScriptedGameServices::next(std::deque<Step>& steps, Step fallback) {
    if (steps.empty())
        return fallback;
    Step step = std::move(steps.front());
    steps.pop_front();
    return step;
}

std::string ScriptedGameServices::tokenFor(const std::string& playerId) const {
    if (options_.signingKeyPem.empty())
        return {};
    return rt::signText(options_.signingKeyPem, options_.linkService + ":" + playerId);
}

void ScriptedGameServices::setPlayer(std::string id, std::string displayName) {
    player_.verificationToken = tokenFor(id);
    player_.id = std::move(id);
    player_.displayName = std::move(displayName);
}

bool ScriptedGameServices::isSupported(Service service) {
    calls_.push_back(std::string("isSupported ") + (service == Service::Store ? "store" : "system"));
    return options_.supported.count(service) != 0;
}

void ScriptedGameServices::initialize(Service service) {
    calls_.push_back(std::string("initialize ") + (service == Service::Store ? "store" : "system"));
    later(options_.initialiseMs, [this] { dispatch({Event::Kind::Initialised, {}, {}}); });
}

bool ScriptedGameServices::isSignedIn() {
    calls_.emplace_back("isSignedIn");
    return signedIn_;
}

void ScriptedGameServices::signIn() {
    calls_.emplace_back("signIn");
    if (signIns_.empty())
        return;
    const Step step = next(signIns_, {});
    later(step.delayMs, [this, step] {
        if (step.ok)
            signedIn_ = true;
        dispatch({step.ok ? Event::Kind::SignInSucceeded : Event::Kind::SignInFailed, step.message, {}});
    });
}

void ScriptedGameServices::loadPlayer() {
    calls_.emplace_back("loadPlayer");
    const Step step = next(loads_, {});
    later(step.delayMs, [this, step] {
        if (step.ok)
            dispatch({Event::Kind::PlayerLoaded, {}, player_});
        else
            dispatch({Event::Kind::PlayerFailed, step.message, {}});
    });
}

void ScriptedGameServices::showLeaderboard(const std::string& id) {
    calls_.push_back("showLeaderboard " + id);
    later(options_.screenMs, [this] { dispatch({Event::Kind::LeaderboardClosed, {}, {}}); });
}

void ScriptedGameServices::showAchievements() {
    calls_.emplace_back("showAchievements");
    later(options_.screenMs, [this] { dispatch({Event::Kind::AchievementsClosed, {}, {}}); });
}

bool ScriptedGameServices::areAchievementsSupported() {
    calls_.emplace_back("areAchievementsSupported");
    return achievements_;
}

void ScriptedGameServices::unlockAchievement(const std::string& id) {
    calls_.push_back("unlockAchievement " + id);
}

void ScriptedGameServices::submitScore(const std::string& id, std::int32_t score) {
    calls_.push_back("submitScore " + id + " " + std::to_string(score));
    const Step step = next(submits_, {});
    later(step.delayMs, [this, step] {
        dispatch({step.ok ? Event::Kind::SubmitSucceeded : Event::Kind::SubmitFailed, step.message, {}});
    });
}

void ScriptedGameServices::signOut() {
    calls_.emplace_back("signOut");
    signedIn_ = false;
    later(0, [this] { dispatch({Event::Kind::SignOutSucceeded, {}, {}}); });
}

} // namespace rt
