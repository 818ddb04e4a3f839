/*
 * Fills the theme's shared table of view makers with callables that build the community views, so
 * code that asks the theme for such a view gets one of these classes. No view is built here: each
 * entry runs later, when its maker is called, and returns a new shared object. Two helper
 * templates cover the views made from a game or from nothing, and the rest have lambdas that pass
 * on their own arguments.
 */
#include "orvane/minigames/community/MiniGameCommunityViews.h"

#include "orvane/minigames/community/view/VMiniGameChat.h"
#include "orvane/minigames/community/view/VMiniGameChatItem.h"
#include "orvane/minigames/community/view/VMiniGameGuildEdit.h"
#include "orvane/minigames/community/view/VMiniGameGuildMemberEdit.h"
#include "orvane/minigames/community/view/VMiniGameGuildRequest.h"
#include "orvane/minigames/community/view/VMiniGameGuildRequestList.h"
#include "orvane/minigames/community/view/VMiniGameInbox.h"
#include "orvane/minigames/community/view/VMiniGameInboxItem.h"
#include "orvane/minigames/community/view/VMiniGameInboxMessage.h"
#include "orvane/minigames/community/view/VMiniGameInboxWrite.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookFriendItemRenderer.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookFriendsDialog.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookPicture.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookRequestItemRenderer.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookRequestsDialog.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookShareDialog.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentDialog.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentItemRenderer.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"

namespace orvane {

namespace {

// The lambda captures nothing and receives the game at each call, so one stored maker can serve
// several games.
template <class T> auto forGame() {
    return [](MiniGame* game) { return std::make_shared<T>(game); };
}

// For views whose constructor takes no argument; anything they need must reach them after they are
// made.
template <class T> auto plainMade() {
    return [] { return std::make_shared<T>(); };
}

} // namespace

// Each assignment replaces whatever the field held, so repeating the call ends in the same state.
// A maker customised before this call is lost, and since the guild client's constructor calls it
// too, a custom maker has to be set after the last such controller is made.
void MiniGameCommunityViews::install() {
    MiniGameViewMakers& makers = MiniGameTheme::viewMakers();
    makers.guildEdit = forGame<community::VMiniGameGuildEdit>();
    makers.guildMemberEdit = forGame<community::VMiniGameGuildMemberEdit>();
    makers.guildRequestList = forGame<community::VMiniGameGuildRequestList>();
    makers.guildRequest = [] { return std::make_shared<community::VMiniGameGuildRequest>(); };
    makers.chat = forGame<community::VMiniGameChat>();
    makers.chatItem = forGame<community::VMiniGameChatItem>();
    makers.inbox = forGame<community::VMiniGameInbox>();
    // Rows take the theme rather than the game; the pointer arrives by value and is moved on,
    // which spares a second reference count change.
    makers.inboxItem = [](std::shared_ptr<MiniGameTheme> theme) {
        return std::make_shared<community::VMiniGameInboxItem>(std::move(theme));
    };
    makers.inboxMessage = forGame<community::VMiniGameInboxMessage>();
    makers.inboxWrite = forGame<community::VMiniGameInboxWrite>();
    makers.paymentDialog = [] { return std::make_shared<community::VMiniGamePaymentDialog>(); };
    // The chooser is a by-value callable moved into the row, so each row gets its own, while the
    // two texts are passed by reference.
    makers.paymentItem = [](const std::string& currencyName, const std::string& freeText,
                            VMiniGamePaymentItemRenderer::TextureChooser textureChooser) {
        return std::make_shared<community::VMiniGamePaymentItemRenderer>(currencyName, freeText,
                                                                         std::move(textureChooser));
    };
    makers.facebookFriendsDialog = plainMade<community::VMiniGameFacebookFriendsDialog>();
    makers.facebookFriendItem = plainMade<community::VMiniGameFacebookFriendItemRenderer>();
    makers.facebookRequestsDialog = plainMade<community::VMiniGameFacebookRequestsDialog>();
    makers.facebookRequestItem = plainMade<community::VMiniGameFacebookRequestItemRenderer>();
    makers.facebookShareDialog = plainMade<community::VMiniGameFacebookShareDialog>();
    makers.facebookPicture = [](MiniGame* game, unsigned size, const std::shared_ptr<rt::Texture>& defaultTexture,
                                bool trilinear) {
        return std::make_shared<community::VMiniGameFacebookPicture>(game, size, defaultTexture, trilinear);
    };
}

} // namespace orvane
