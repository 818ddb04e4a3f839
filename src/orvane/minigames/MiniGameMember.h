// Holds the logged-in member `me`, reads it from the server's member JSON (a server configuration in
// it is merged into the game's), keeps a local copy of it between runs and saves the member's
// progress: one POST "/save" with the difference of the game state against the state the server last
// acknowledged and the member actions not sent yet. Actions ask for a save two seconds after the last
// one; saves asked for while one is in flight make one more afterwards. The game's own member
// controller maps its player model by overriding createMember, getMemberData and fromJSON.
#pragma once

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/loop/Loop.h"

#include <memory>
#include <optional>
#include <string>

namespace orvane {

class LocalData;

class MiniGameMember : public MiniGameController {
public:
    // Where a member JSON comes from: a server reply never supplies the pending actions or the
    // acknowledged state, which only the local copy holds.
    enum class Source { Server, LocalCopy };

    static constexpr double ACTION_SAVE_DELAY_MS = 2000;
    // The local copy is this followed by the configuration's sharedVersion.
    static constexpr const char* SHARED_PREFIX = "game_";
    // The version that names the local copy while the configuration has none.
    static constexpr int DEFAULT_SHARED_VERSION = 1;
    // The server's refusal of a difference that does not fit its copy of the game state.
    static constexpr const char* DATA_MODIFIED = "dataMofidied";
    static constexpr const char* DATA_MODIFIED_TEXT = "Invalid member data";

    explicit MiniGameMember(MiniGame* game);
    ~MiniGameMember() override;

    // Created by createMember when first needed.
    const std::shared_ptr<Member>& me();
    // Whether me has been made yet.
    bool hasMe() const { return me_ != nullptr; }
    virtual std::shared_ptr<Member> createMember();
    // The game state to save.
    virtual Value& getMemberData();

    // Reads the member JSON into me: a "config" entry (object or JSON text) is merged into the game's
    // configuration first, "data" becomes an object, and oldData is taken from data when unset.
    virtual void fromJSON(Value memberJSON, bool dispatch = true, Source source = Source::Server);

    // Opens the local copy and reads its member without dispatching, when the device keeps records of
    // any size (else nothing is read or written locally). A copy that cannot be read is reported and
    // kept aside under a name of its own; the member then starts empty.
    Promise<void> initShared();
    // The local copy's record name: "game_" + sharedVersion.
    std::string sharedName() const;
    // The local copy; none until initShared or reset opened it, or without such storage.
    const std::shared_ptr<LocalData>& shared() const { return shared_; }

    // Sends the difference and the actions now; while a save is in flight, asks for one more after it
    // and returns the one in flight. Resolves with the reply's data, or null when nothing was sent.
    Promise<Value> save();
    // A save in ms (0 when negative), unless one is due sooner: a delayed save only comes forward.
    void saveDelayed(double ms = ACTION_SAVE_DELAY_MS);
    // Queues the action record (the fields given, or none, with "_a" and "_d"); unless optional, a
    // save follows two seconds after the last such action. Throws std::invalid_argument for fields
    // that are not an object.
    void addAction(const std::string& action, Value data = nullptr, bool optional = false);
    // Saves, then reads the member from POST "/load"; resolves with the game state. A failed save
    // fails it before anything is read over the unsent state.
    Promise<Value> reload();

    // Empties the local copy and forgets the login (the login handler's reset).
    void reset();
    // Resets, makes a new member with that id and code, drops the start's login code, stores it in the
    // local copy and reboots; never settles.
    Promise<void> changeAccount(const std::string& memberId, const std::string& c);

    // The accounts offered when an outside identity belongs to another account: the server's
    // account with its name ("!Unknown player!" when none) and value (0 when none), this one by
    // its pseudo; each shown as its name, a line break, its value as a number and "pts".
    Value getRemoteAccount(const Value& json) const;
    Value getLocalAccount();
    std::string getAccountDisplay(const Value& account) const;

    // "me" or the member's own social id: a new record of the member's own social id ("me" while it
    // has none), named "me", an app user; any other id: a copy of the member's friend of that id;
    // none when there is no such friend.
    std::optional<FacebookFriend> getFacebookFriend(const std::string& fbId);

private:
    Promise<Value> saveRequest();
    void saveFailed(const Reason& reason, const Value& sent);
    // Writes me to the local copy when it differs from the member stored there.
    void writeShared();
    bool storesLocally() const;
    // The configuration's sharedVersion, else the default.
    Value sharedVersion() const;
    void openShared();
    void startSaveTimer(double ms);
    void stopSaveTimer();

    std::shared_ptr<Member> me_;
    std::shared_ptr<LocalData> shared_;
    std::optional<Promise<Value>> inFlight_;
    bool saveAgain_ = false;
    rt::Loop* loop_;
    rt::TimerId saveTimer_ = 0;
    double saveDue_ = 0;
};

} // namespace orvane
