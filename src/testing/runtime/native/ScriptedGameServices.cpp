/*
 * Plays the game-services extension for tests: each extension call is first written to a log, then
 * handled with state or scripts the test set beforehand. A scripted call takes its step at once,
 * but the event it leads to is dispatched later from a loop timer. The player and its signed token
 * are prepared ahead by setPlayer, so loading only hands them over. Pending timers hold a weak
 * reference to a life marker, so destroying the object silences them.
 */
#include "testing/runtime/native/ScriptedGameServices.h"

#include "runtime/loop/Loop.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {

// RSA with SHA-256 over the text, in standard base64.
std::string signText(const std::string& privateKeyPem, const std::string& text) {
    // The BIO reads the string's own memory without copying it, so the PEM text must stay alive
    // until the key is parsed.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t size = 0;
    // Text that does not parse as a key leaves a null key and ends here. The call without a buffer
    // only asks for the largest size the signature can take.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &size, data, text.size()) != 1)
        throw std::runtime_error("ScriptedGameServices: the signing key cannot sign");
    std::vector<unsigned char> signature(size);
    // This call writes the signature and sets size to its real length, which the encoding below
    // relies on.
    if (EVP_DigestSign(ctx.get(), signature.data(), &size, data, text.size()) != 1)
        throw std::runtime_error("ScriptedGameServices: signing failed");
    // Base64 turns every 3 bytes, rounded up, into 4 characters: a 256-byte signature gives 4 * 86
    // = 344. The encoder also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((size + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), signature.data(), static_cast<int>(size));
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

} // namespace

ScriptedGameServices::ScriptedGameServices(Options options) : options_(std::move(options)) {
    // Needs options_ in place, since the token is signed here; a key that cannot sign makes the
    // constructor throw.
    setPlayer("player-1", "Player One");
}

ScriptedGameServices::~ScriptedGameServices() = default;

std::size_t ScriptedGameServices::count(const std::string& call) const {
    // Compares whole log entries, so "submitScore" does not match "submitScore best 120".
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
    // With the default service, "player-1" signs the text "playstore:player-1".
    return signText(options_.signingKeyPem, options_.linkService + ":" + playerId);
}

void ScriptedGameServices::setPlayer(std::string id, std::string displayName) {
    // Signed before the id is moved from; if signing throws, the previous player stays whole.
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
    // Checked here because the fallback step below would count as a success.
    if (signIns_.empty())
        return;
    const Step step = next(signIns_, {});
    // The flag is set before the event goes out, so a listener that asks isSignedIn gets the new
    // state.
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
        // The player is read when the timer fires, so a setPlayer during the delay changes who is
        // loaded.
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
    // The flag drops at once and the event follows from the loop; in between, isSignedIn already
    // answers false.
    signedIn_ = false;
    later(0, [this] { dispatch({Event::Kind::SignOutSucceeded, {}, {}}); });
}

} // namespace rt
