// Holds the logged-in member `me` and reads it from the server's member JSON (a server configuration
// in it is merged into the game's), resets the login, and switches to another account with a reboot.
// The game's own member controller maps its player model by overriding createMember, getMemberData
// and fromJSON.
#pragma once

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <string>

namespace orvane {

class MiniGameMember : public MiniGameController {
public:
    // Where a member JSON comes from: a server reply never supplies the pending actions or the
    // acknowledged state, which only the local copy holds.
    enum class Source { Server, LocalCopy };

    explicit MiniGameMember(MiniGame* game) : MiniGameController(game) {}

    // Created by createMember when first needed.
    const std::shared_ptr<Member>& me();
    virtual std::shared_ptr<Member> createMember();
    // The game state to save.
    virtual Value& getMemberData();

    // Reads the member JSON into me: a "config" entry (object or JSON text) is merged into the game's
    // configuration first, "data" becomes an object, and oldData is taken from data when unset.
    virtual void fromJSON(Value memberJSON, bool dispatch = true, Source source = Source::Server);

    // Forgets the login (the login handler's reset).
    void reset();
    // Resets, makes a new member with that id and code, drops the start's login code and reboots;
    // never settles.
    Promise<void> changeAccount(const std::string& memberId, const std::string& c);

private:
    std::shared_ptr<Member> me_;
};

} // namespace orvane
