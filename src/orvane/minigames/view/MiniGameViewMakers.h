// How the theme makes the views that belong to the community library: one maker per view, each
// starting as the plain view that only holds its parts. The community library puts its own views
// here once, at start-up; themes read the table whenever they build one.
#pragma once

#include "orvane/minigames/view/VMiniGamePaymentItemRenderer.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Texture;
}

namespace orvane {

class MiniGame;
class MiniGameTheme;
class VMiniGameChat;
class VMiniGameChatItem;
class VMiniGameFacebookFriendItemRenderer;
class VMiniGameFacebookFriendsDialog;
class VMiniGameFacebookPicture;
class VMiniGameFacebookRankingItemRenderer;
class VMiniGameFacebookRequestItemRenderer;
class VMiniGameFacebookRequestsDialog;
class VMiniGameFacebookShareDialog;
class VMiniGameGuildEdit;
class VMiniGameGuildMemberEdit;
class VMiniGameGuildRequest;
class VMiniGameGuildRequestList;
class VMiniGameInbox;
class VMiniGameInboxItem;
class VMiniGameInboxMessage;
class VMiniGameInboxWrite;
class VMiniGamePaymentDialog;

struct MiniGameViewMakers {
    using PaymentDialog = std::function<std::shared_ptr<VMiniGamePaymentDialog>()>;
    using PaymentItem = std::function<std::shared_ptr<VMiniGamePaymentItemRenderer>(
        const std::string& currencyName, const std::string& freeText,
        VMiniGamePaymentItemRenderer::TextureChooser textureChooser)>;
    template <class T> using Made = std::function<std::shared_ptr<T>()>;
    template <class T> using MadeForGame = std::function<std::shared_ptr<T>(MiniGame* game)>;
    using FacebookPicture = std::function<std::shared_ptr<VMiniGameFacebookPicture>(
        MiniGame* game, unsigned size, const std::shared_ptr<rt::Texture>& placeholder, bool trilinear)>;
    using InboxItem = std::function<std::shared_ptr<VMiniGameInboxItem>(std::shared_ptr<MiniGameTheme> theme)>;

    // The plain views.
    static MiniGameViewMakers plain();

    PaymentDialog paymentDialog;
    PaymentItem paymentItem;

    // Social network.
    Made<VMiniGameFacebookFriendsDialog> facebookFriendsDialog;
    Made<VMiniGameFacebookFriendItemRenderer> facebookFriendItem;
    Made<VMiniGameFacebookRequestsDialog> facebookRequestsDialog;
    Made<VMiniGameFacebookRequestItemRenderer> facebookRequestItem;
    FacebookPicture facebookPicture;
    Made<VMiniGameFacebookRankingItemRenderer> facebookRankingItem;
    Made<VMiniGameFacebookShareDialog> facebookShareDialog;
    // Inbox.
    MadeForGame<VMiniGameInbox> inbox;
    InboxItem inboxItem;
    MadeForGame<VMiniGameInboxMessage> inboxMessage;
    MadeForGame<VMiniGameInboxWrite> inboxWrite;
    // Guilds and chat.
    MadeForGame<VMiniGameGuildEdit> guildEdit;
    MadeForGame<VMiniGameGuildMemberEdit> guildMemberEdit;
    MadeForGame<VMiniGameGuildRequestList> guildRequestList;
    Made<VMiniGameGuildRequest> guildRequest;
    MadeForGame<VMiniGameChat> chat;
    MadeForGame<VMiniGameChatItem> chatItem;
};

} // namespace orvane
