/*
 * Keeps the guild chat's polling, the guild dialog and the button's "look again" signal in step
 * with the player's guild. start() subscribes to the member's change signal; from there
 * onMemberChanged() compares the guild id with the one followed last and, on a difference, resets
 * the chat, starts or stops polling and moves the item subscription. showDialog() marks the chat
 * as visible until the dialog hides. Callbacks that may outlive the object hold a weak reference
 * to life_ and test it before they touch this.
 */
#include "orvane/minigames/community/MiniGameGuildsFeature.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/community/MiniGameChat.h"
#include "orvane/minigames/community/MiniGameChats.h"
#include "orvane/minigames/community/MiniGameGuilds.h"
#include "orvane/minigames/community/view/VMiniGameGuildHome.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/text/Text.h"

#include <stdexcept>

namespace orvane {

namespace {

// Runs inside the constructor's initializer list, so the guilds member can be const. A controller
// of another class in game->guilds fails the cast and is replaced, just as an empty slot is
// filled.
std::shared_ptr<MiniGameGuilds> guildClientOf(MiniGame* game) {
    if (!game)
        throw std::logic_error("MiniGameGuildsFeature: no game");
    auto client = std::dynamic_pointer_cast<MiniGameGuilds>(game->guilds);
    if (!client) {
        client = std::make_shared<MiniGameGuilds>(game);
        game->guilds = client;
    }
    return client;
}

} // namespace

MiniGameGuildsFeature::MiniGameGuildsFeature(MiniGame* game) : game(game), guilds(guildClientOf(game)) {}

MiniGameGuildsFeature::~MiniGameGuildsFeature() {
    dispose();
}

void MiniGameGuildsFeature::start() {
    const auto& me = game->member ? game->member->me() : nullptr;
    if (!me)
        return;
    // A second start() moves the subscription instead of adding another. If the earlier member is
    // already gone, its signal went with it.
    if (const auto previous = memberOwner_.lock())
        previous->signalChanged.remove(memberSlot_);
    memberOwner_ = me;
    std::weak_ptr<int> life = life_;
    memberSlot_ = me->signalChanged.add([this, life] {
        if (!life.expired())
            onMemberChanged();
    });
    // Forgetting the id makes a guild count as new again, so polling starts even when start() runs
    // twice for the same guild.
    followedGuild_.clear();
    onMemberChanged();
}

void MiniGameGuildsFeature::onMemberChanged() {
    const auto& me = game->member ? game->member->me() : nullptr;
    const std::string id = me && me->guild ? me->guild->guildId : std::string();
    if (id != followedGuild_) {
        const auto chats = guilds->guildChat;
        if (chats) {
            // Another guild's chat starts from nothing; no guild, no polling.
            if (!followedGuild_.empty() || chats->chat->isLoaded)
                chats->reset();
            if (id.empty())
                chats->stopPolling();
            else
                chats->startPolling();
        }
        // Stored before the dispatch, so a listener that triggers another member change finds the
        // ids equal and does not start this over.
        followedGuild_ = id;
        followChat();
        signalChanged.dispatch();
    }
    // The dialog changes with the player's guild only, keeping what is typed in it otherwise.
    const auto view = home_.lock();
    // Compares the guild objects, not their ids, so a new object for the same guild refreshes the
    // view too.
    if (view && view->shown != (me ? me->guild : nullptr)) {
        view->refresh();
        if (const auto shown = dialog_.lock(); shown && shown->title)
            shown->title->setText(me && me->guild ? me->guild->name : game->lang.t("lib.guilds.title"));
    }
}

void MiniGameGuildsFeature::followChat() {
    unfollowChat();
    if (!guilds->guildChat)
        return;
    // Keeps the chat itself, so that unfollowChat() removes the slot from the signal it was added
    // to.
    followedChat_ = guilds->guildChat->chat;
    std::weak_ptr<int> life = life_;
    chatSlot_ = followedChat_->signalItemAdded.add([this, life](const MiniGameChat::Item&) {
        if (!life.expired())
            signalChanged.dispatch();
    });
}

void MiniGameGuildsFeature::unfollowChat() {
    if (followedChat_)
        followedChat_->signalItemAdded.remove(chatSlot_);
    followedChat_.reset();
    chatSlot_ = 0;
}

bool MiniGameGuildsFeature::hasNew() const {
    return guilds->guildChat && guilds->guildChat->chat->hasNew();
}

Promise<bool> MiniGameGuildsFeature::showDialog() {
    const auto host = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
    const auto theme = host ? host->theme() : nullptr;
    if (!theme)
        throw std::logic_error("MiniGameGuildsFeature.showDialog: needs the shell's UI host and theme");
    // One dialog at a time: while it lives, further calls get the same promise.
    if (const auto open = dialog_.lock())
        return open->promise();
    auto shown = theme->createDialog<VMiniGameDialog>();
    shown->classNames.push_back("guilds");
    const auto& me = game->member->me();
    if (shown->title)
        shown->title->setText(me && me->guild ? me->guild->name : game->lang.t("lib.guilds.title"));
    auto view = std::make_shared<VMiniGameGuildHome>(game, guilds);
    shown->addView(view);
    theme->dialogAutoSize(*shown);
    view->refresh();
    dialog_ = shown;
    home_ = view;
    const auto chats = guilds->guildChat;
    std::weak_ptr<int> life = life_;
    // Captures the chat that is marked visible below, so the same one is marked hidden again.
    shown->signalHide.addOnce([this, life, chats] {
        if (life.expired())
            return;
        if (chats)
            chats->setVisible(false);
        signalChanged.dispatch();
    });
    host->showDialog(shown, true);
    if (chats)
        chats->setVisible(true);
    signalChanged.dispatch();
    return shown->promise();
}

// The destructor calls this as well. life_ stays valid here, so start() can follow again after an
// explicit dispose().
void MiniGameGuildsFeature::dispose() {
    if (const auto owner = memberOwner_.lock())
        owner->signalChanged.remove(memberSlot_);
    memberOwner_.reset();
    unfollowChat();
    if (guilds && guilds->guildChat)
        guilds->guildChat->stopPolling();
}

} // namespace orvane
