// Prepares the game server login: a login code given at start (the start query's only once the
// player agreed to switch, the testing record's at once), the fields of POST "/connect" with the
// acquisition source, and the hooks around the login. Links the account to outside identities (the
// game service, the social network) with the proof each gives, and unlinks them and the device.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <optional>
#include <string>

namespace orvane {

class GameCenterPlayer;
class Member;

class MiniGameAuthentificator : public MiniGameController {
public:
    // Where a start-query login code keeps the code it replaced.
    static constexpr const char* LOGIN_BACKUP_RECORD = "login_backup";

    using MiniGameController::MiniGameController;

    // At the start of the boot; nothing here.
    virtual void init() {}
    // Before every login. On the first one of a boot a login code given at start resets the member
    // and becomes its code: the testing record's at once, the start query's only when the player
    // accepts the switch (the current code is kept in the record "login_backup" first).
    virtual Promise<void> login(bool isFirstConnection);
    // The fields of "/connect", without the device id and the scene description.
    virtual Value getConnectParameters(bool isFirstConnection);
    virtual Promise<void> postLogin() { return Promise<void>::resolvedWith(); }
    virtual Promise<void> onReady() { return Promise<void>::resolvedWith(); }
    virtual void reset() {}

    // POST "/linkService" with the outside identity and its proof. An identity of another account
    // offers the link dialog: load switches to that account (a reboot), overwrite links it here,
    // closing it fails with "cancelled". A reply naming an account switches to it.
    virtual Promise<void> link(const std::string& service, const std::string& login,
                               const std::optional<std::string>& verif);
    // Signs in to the game service (forced when the player asked) and links its player, whose id
    // the member then holds; a failure signs out of the game service.
    virtual Promise<void> linkGamecenter(bool force = false);
    virtual Promise<void> unlinkGamecenter();
    // Logs in to the social network and links its user; then the member holds its id, its friends
    // are refreshed and the member is saved. A failure logs out of the social network.
    virtual Promise<void> linkFacebook(bool force = false);
    virtual Promise<void> unlinkFacebook();
    // POST "/unlinkService" for this device, without asking (the caller asked).
    virtual Promise<void> unlinkDevice();

    // The start query's s, else the configuration's source; the query's ref (gameref wins, none in
    // the social network's canvas) as prefix + ref [+ "_" + subid]; then the deep link's s, and its ref
    // the same way. None when nothing gives one.
    std::optional<std::string> getSource() const;

protected:
    // Asks first whether to sign out on this device only (accepted: nothing is sent), then whether to
    // remove the link (accepted: POST "/unlinkService" with the service and the extra fields;
    // declined: "cancelled").
    Promise<void> unlink(const std::string& service, Value extra = Value::object());
    // Links the game service's player and stores its id in the member field its idName names.
    Promise<void> linkPlayer(const GameCenterPlayer& player);
    // The member field of a game service's idName; none for a name the member has no field for.
    static std::optional<std::string>* memberField(Member& member, const std::string& idName);
    void saveMember();

private:
    Promise<void> offerAccount(const std::string& service, const std::string& login,
                               const std::optional<std::string>& verif, const Value& reply);
    Promise<void> useLoginCode(const std::string& code);
    bool askedLoginCode_ = false;
};

} // namespace orvane
