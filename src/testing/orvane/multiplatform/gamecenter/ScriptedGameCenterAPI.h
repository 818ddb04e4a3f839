// Test double of the game services the login handler calls: availability, scripted sign-ins (forced
// or not), the signed-in player with its idName and a fresh proof for the stand-in server on every
// sign-in, and sign-out, with a record of every call.
#pragma once

#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"
#include "testing/orvane/multiplatform/LinkTokenSigner.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class ScriptedGameCenterAPI : public GameCenterAPI {
public:
    struct Options {
        bool available = true;
        std::string type = "playstore";
        std::string idName = "playstoreId";
        // Signs the player's proof; none leaves it empty.
        std::optional<LinkTokenSigner> signer;
    };
    // One scripted sign-in: success, or a failure with its code.
    struct SignIn {
        bool ok = true;
        std::string code = "gamecenter.rejected";
    };

    explicit ScriptedGameCenterAPI(Options options);

    bool isAvailable() const override { return options_.available; }
    bool isConnected() const override { return player.has_value(); }
    // The known player at once when signed in and not forced; else the next scripted sign-in (a
    // success when none is left), which signs in the player set by setPlayer.
    Promise<GameCenterPlayer> login(bool force = false) override;
    Promise<bool> logout() override;

    void setPlayer(std::string id, std::string username);
    void scriptSignIn(SignIn step) { signIns_.push_back(std::move(step)); }
    // The player is signed in already, as after an earlier run.
    void signInNow();

    // "login", "login force", "logout", in order.
    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t count(const std::string& call) const;

private:
    GameCenterPlayer makePlayer() const;

    Options options_;
    std::string playerId_ = "player-1";
    std::string username_ = "Player One";
    std::deque<SignIn> signIns_;
    std::vector<std::string> calls_;
};

} // namespace orvane
