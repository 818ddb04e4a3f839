// What the guild dialog shows. Without a guild: the create button and a name search whose results
// offer their way in. With one: the guild's chat under a row of Leave and, for administrators, Edit
// and Requests. It is built from the guild client's views and operations only and shows the
// player's guild as it is at each refresh. When the game enables messaging, an Inbox button with
// the count of unread messages sits beside the create button or in the row.
#pragma once

#include "orvane/minigames/view/VMiniGameView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane {

class Button;
class InfiniteList;
class Input;
class MiniGameGuild;
class MiniGameInbox;
class MiniGameGuilds;

namespace community {
class VMiniGameChat;
}

class VMiniGameGuildHome : public VMiniGameView {
public:
    static constexpr std::int32_t GAP = 20;
    static constexpr std::uint32_t FOUND_HEIGHT = 120;
    static constexpr std::uint32_t FOUND_GAP = 4;
    static constexpr std::uint32_t CHAT_BACKGROUND = 0xDDE3EA;

    VMiniGameGuildHome(MiniGame* game, std::shared_ptr<MiniGameGuilds> guilds);
    ~VMiniGameGuildHome() override;

    // Shows the player's guild, or the way to one, as they are now.
    void refresh();
    // Looks guilds up by the search text, from the first page.
    void search();
    void resize(double width, double height) override;
    void dispose() override;

    const std::shared_ptr<MiniGameGuilds> guilds;
    // The guild shown by the last refresh; none without one.
    std::shared_ptr<MiniGameGuild> shown;

    // With messaging, with a guild or without.
    std::shared_ptr<Button> inbox;
    // Without a guild.
    std::shared_ptr<Button> create;
    std::shared_ptr<Input> searchInput;
    std::shared_ptr<Button> searchButton;
    std::shared_ptr<InfiniteList> found;
    std::vector<std::shared_ptr<MiniGameGuild>> results;
    // With one.
    std::vector<std::shared_ptr<Button>> actions;
    std::shared_ptr<community::VMiniGameChat> chat;
    // Behind the chat's list, so that its rows stand out from the dialog.
    std::shared_ptr<rt::DisplayObject> chatBackground;

private:
    void clear();
    void buildWithout();
    void buildWith(const std::shared_ptr<MiniGameGuild>& guild);
    void place();
    void addInbox();
    void showUnread();
    void unfollowInbox();

    std::shared_ptr<MiniGameInbox> followedInbox_;
    std::uint64_t receivedSlot_ = 0;
    std::uint64_t changedSlot_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
