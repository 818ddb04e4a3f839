// Prepares the game server login: a login code given at start (the start query's only once the
// player agreed to switch, the testing record's at once), the fields of POST "/connect" with the
// acquisition source, and the hooks around the login.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <optional>
#include <string>

namespace orvane {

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

    // The start query's s, else the configuration's source; the query's ref (gameref wins, none in
    // the social network's canvas) as prefix + ref [+ "_" + subid]; then the deep link's s, and its ref
    // the same way. None when nothing gives one.
    std::optional<std::string> getSource() const;

private:
    Promise<void> useLoginCode(const std::string& code);
    bool askedLoginCode_ = false;
};

} // namespace orvane
