// Guilds as a game enables them: the guild client made as the game's guilds controller, its chat
// polled while the player belongs to a guild (from the login, and from a create or a join, until a
// leave or the server's "guild.noGuild"), and the guild dialog that the game's guild button opens,
// with the chat counted as on screen while it shows. The button shows a dot while hasNew holds;
// signalChanged tells it to look again.
#pragma once

#include "orvane/promise/Promise.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

class Member;
class MiniGame;
class MiniGameChat;
class MiniGameGuilds;
class VMiniGameDialog;
class VMiniGameGuildHome;

class MiniGameGuildsFeature {
public:
    // Makes the guild client into game->guilds unless the game put one there.
    explicit MiniGameGuildsFeature(MiniGame* game);
    ~MiniGameGuildsFeature();
    MiniGameGuildsFeature(const MiniGameGuildsFeature&) = delete;
    MiniGameGuildsFeature& operator=(const MiniGameGuildsFeature&) = delete;

    // Once logged in: polls when the player has a guild, and follows the player's guild from then on.
    void start();
    // The guild dialog; resolves when it leaves the screen, with whether the player closed it.
    Promise<bool> showDialog();
    // The last chat item arrived while the dialog was not on screen, and is not read yet.
    bool hasNew() const;
    // Stops polling and following.
    void dispose();

    MiniGame* const game;
    const std::shared_ptr<MiniGameGuilds> guilds;
    // hasNew may have changed.
    rt::Signal<> signalChanged;

    std::shared_ptr<VMiniGameDialog> dialog() const { return dialog_.lock(); }
    std::shared_ptr<VMiniGameGuildHome> home() const { return home_.lock(); }

private:
    void onMemberChanged();
    void followChat();
    void unfollowChat();

    std::string followedGuild_;
    std::uint64_t memberSlot_ = 0;
    std::weak_ptr<Member> memberOwner_;
    std::uint64_t chatSlot_ = 0;
    std::shared_ptr<MiniGameChat> followedChat_;
    std::weak_ptr<VMiniGameDialog> dialog_;
    std::weak_ptr<VMiniGameGuildHome> home_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
