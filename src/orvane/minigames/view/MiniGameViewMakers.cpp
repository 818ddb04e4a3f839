#include "orvane/minigames/view/MiniGameViewMakers.h"

#include "orvane/minigames/view/VMiniGameChatItemPlain.h"
#include "orvane/minigames/view/VMiniGameChatPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookFriendItemRendererPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookFriendsDialogPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookPicturePlain.h"
#include "orvane/minigames/view/VMiniGameFacebookRankingItemRendererPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestItemRendererPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestsDialogPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookShareDialogPlain.h"
#include "orvane/minigames/view/VMiniGameGuildEdit.h"
#include "orvane/minigames/view/VMiniGameGuildMemberEdit.h"
#include "orvane/minigames/view/VMiniGameGuildRequestList.h"
#include "orvane/minigames/view/VMiniGameGuildRequestPlain.h"
#include "orvane/minigames/view/VMiniGameInboxItemPlain.h"
#include "orvane/minigames/view/VMiniGameInboxMessagePlain.h"
#include "orvane/minigames/view/VMiniGameInboxPlain.h"
#include "orvane/minigames/view/VMiniGameInboxWritePlain.h"
#include "orvane/minigames/view/VMiniGamePaymentDialogPlain.h"
#include "orvane/minigames/view/VMiniGamePaymentItemRendererPlain.h"

namespace orvane {

namespace {

template <class Base, class T> MiniGameViewMakers::Made<Base> made() {
    return [] { return std::make_shared<T>(); };
}

template <class Base, class T> MiniGameViewMakers::MadeForGame<Base> madeForGame() {
    return [](MiniGame* game) { return std::make_shared<T>(game); };
}

} // namespace

MiniGameViewMakers MiniGameViewMakers::plain() {
    MiniGameViewMakers makers;
    makers.paymentDialog = [] { return std::make_shared<VMiniGamePaymentDialogPlain>(); };
    makers.paymentItem = [](const std::string& currencyName, const std::string& freeText,
                            VMiniGamePaymentItemRenderer::TextureChooser textureChooser) {
        return std::make_shared<VMiniGamePaymentItemRendererPlain>(currencyName, freeText, std::move(textureChooser));
    };
    makers.facebookFriendsDialog = made<VMiniGameFacebookFriendsDialog, VMiniGameFacebookFriendsDialogPlain>();
    makers.facebookFriendItem = made<VMiniGameFacebookFriendItemRenderer, VMiniGameFacebookFriendItemRendererPlain>();
    makers.facebookRequestsDialog = made<VMiniGameFacebookRequestsDialog, VMiniGameFacebookRequestsDialogPlain>();
    makers.facebookRequestItem =
        made<VMiniGameFacebookRequestItemRenderer, VMiniGameFacebookRequestItemRendererPlain>();
    makers.facebookPicture = [](MiniGame* game, unsigned size, const std::shared_ptr<rt::Texture>& placeholder,
                                bool trilinear) {
        return std::make_shared<VMiniGameFacebookPicturePlain>(game, size, placeholder, trilinear);
    };
    makers.facebookRankingItem =
        made<VMiniGameFacebookRankingItemRenderer, VMiniGameFacebookRankingItemRendererPlain>();
    makers.facebookShareDialog = made<VMiniGameFacebookShareDialog, VMiniGameFacebookShareDialogPlain>();
    makers.inbox = madeForGame<VMiniGameInbox, VMiniGameInboxPlain>();
    makers.inboxItem = [](std::shared_ptr<MiniGameTheme> theme) {
        return std::make_shared<VMiniGameInboxItemPlain>(std::move(theme));
    };
    makers.inboxMessage = madeForGame<VMiniGameInboxMessage, VMiniGameInboxMessagePlain>();
    makers.inboxWrite = madeForGame<VMiniGameInboxWrite, VMiniGameInboxWritePlain>();
    makers.guildEdit = madeForGame<VMiniGameGuildEdit, VMiniGameGuildEdit>();
    makers.guildMemberEdit = madeForGame<VMiniGameGuildMemberEdit, VMiniGameGuildMemberEdit>();
    makers.guildRequestList = madeForGame<VMiniGameGuildRequestList, VMiniGameGuildRequestList>();
    makers.guildRequest = made<VMiniGameGuildRequest, VMiniGameGuildRequestPlain>();
    makers.chat = madeForGame<VMiniGameChat, VMiniGameChatPlain>();
    makers.chatItem = madeForGame<VMiniGameChatItem, VMiniGameChatItemPlain>();
    return makers;
}

} // namespace orvane
