/*
 * Shows one of two screens, chosen by whether the current member has a guild: creating and
 * searching, or the guild's actions above its chat. The constructor builds nothing, and no method
 * here calls refresh, so the owner calls it for the first display and after each change of guild.
 * A refresh tears the children down, builds the right screen, adds the inbox button and places it
 * all. The pointers left null afterwards tell the layout which screen stands. The inbox
 * subscription survives rebuilds and updates whichever button is current.
 */
#include "orvane/minigames/community/view/VMiniGameGuildHome.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/community/MiniGameChats.h"
#include "orvane/minigames/community/MiniGameGuilds.h"
#include "orvane/minigames/community/MiniGameMessages.h"
#include "orvane/minigames/community/view/VMiniGameChat.h"
#include "orvane/minigames/community/view/VMiniGameGuildFound.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/containers/InfiniteDynamicListInverted.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Input.h"
#include "orvane/utils/JSONUtils.h"
#include "runtime/display/Quad.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvane {

VMiniGameGuildHome::VMiniGameGuildHome(MiniGame* game, std::shared_ptr<MiniGameGuilds> guilds)
    : VMiniGameView(game), guilds(std::move(guilds)) {
    // The parameter of the same name was moved from just above, so the member has to be named
    // through this.
    if (!theme || !this->guilds)
        throw std::logic_error("VMiniGameGuildHome: needs the shell theme and the guild client");
}

VMiniGameGuildHome::~VMiniGameGuildHome() = default;

// The inbox is let go here and not in clear, which also runs on each refresh.
void VMiniGameGuildHome::dispose() {
    clear();
    unfollowInbox();
    VMiniGameView::dispose();
}

void VMiniGameGuildHome::clear() {
    // Stops the chat view from following its timeline before the last reference here is dropped;
    // releasing it alone would not do so if something else still held it.
    if (chat)
        chat->cleanup();
    removeChildren();
    inbox.reset();
    create.reset();
    searchInput.reset();
    searchButton.reset();
    found.reset();
    results.clear();
    actions.clear();
    chat.reset();
    chatBackground.reset();
}

void VMiniGameGuildHome::refresh() {
    const auto& me = game->member ? game->member->me() : nullptr;
    // Holds its own reference to the guild, so the one shown is the one read here even if the
    // member changes later. No member at all leads to the screen without a guild.
    shown = me ? me->guild : nullptr;
    clear();
    if (shown)
        buildWith(shown);
    else
        buildWithout();
    addInbox();
    place();
}

// Adds nothing unless messages are enabled and the game's message controller is a
// MiniGameMessages. The button is new on each rebuild, but the slots move only when the controller
// hands out a different inbox. Without an inbox the button still appears, with no count.
void VMiniGameGuildHome::addInbox() {
    const auto controller = std::dynamic_pointer_cast<MiniGameMessages>(game->messages);
    if (!controller || !game->options.messagesEnabled)
        return;
    inbox = theme->createButton(game->lang.t("lib.inbox.title"));
    // The empty handler drops the dialog, leaving a promise with no value for the click.
    inbox->click = [controller] { return controller->showInbox().then([](const MiniGameMessages::Dialog&) {}); };
    addChild(inbox);
    const auto box = controller->inbox();
    if (box != followedInbox_) {
        unfollowInbox();
        followedInbox_ = box;
        if (box) {
            // The slots sit in an inbox that may outlive this view, so they check life_ before
            // touching it.
            std::weak_ptr<int> life = life_;
            receivedSlot_ = box->signalReceived.add([this, life](const MiniGameInbox::Message&) {
                if (!life.expired())
                    showUnread();
            });
            changedSlot_ = box->signalChanged.add([this, life] {
                if (!life.expired())
                    showUnread();
            });
        }
    }
    showUnread();
}

// With a title of "Inbox", 3 unread messages give "Inbox (3)" and none gives "Inbox". The button
// may be missing, since the subscription also lives on through a refresh that makes none.
void VMiniGameGuildHome::showUnread() {
    if (!inbox)
        return;
    const std::uint32_t unread = followedInbox_ ? followedInbox_->unread : 0;
    const std::string title = game->lang.t("lib.inbox.title");
    inbox->setTextLabel(unread > 0 ? title + " (" + std::to_string(unread) + ")" : title);
}

void VMiniGameGuildHome::unfollowInbox() {
    if (followedInbox_) {
        followedInbox_->signalReceived.remove(receivedSlot_);
        followedInbox_->signalChanged.remove(changedSlot_);
    }
    followedInbox_.reset();
    receivedSlot_ = changedSlot_ = 0;
}

void VMiniGameGuildHome::buildWithout() {
    const Lang& lang = game->lang;
    std::weak_ptr<int> life = life_;
    create = theme->createButtonMain(lang.t("lib.guilds.create"));
    const auto client = guilds;
    // Holds the guild client and not the view, so the dialog's promise does not depend on this
    // screen still standing.
    create->click = [client] { return client->showCreate().then([](const MiniGameGuilds::Guild&) {}); };
    searchInput = theme->createTextInput();
    searchInput->setPlaceHolder(lang.t("lib.guilds.search"));
    searchButton = theme->createButton(lang.t("lib.general.search"));
    searchButton->click = [this, life] {
        if (!life.expired())
            search();
    };
    MiniGame* owner = game;
    found = std::make_shared<InfiniteList>(
        [this, owner, client, life]() -> std::shared_ptr<Container> {
            auto row = std::make_shared<VMiniGameGuildFound>(owner);
            // A row's value is an index into results, read when the row is filled. An index past
            // the end, or a value that is not a number, blanks the row.
            row->guildOf = [this, life](const Value& item) -> std::shared_ptr<MiniGameGuild> {
                if (life.expired() || !item.is_number())
                    return nullptr;
                const auto index = JSONUtils::toUint(item);
                return index < results.size() ? results[index] : nullptr;
            };
            row->joinFn = [client](const std::shared_ptr<MiniGameGuild>& g) {
                client->showJoinConfirm(g->guildId).silent();
            };
            row->requestFn = [client](const std::shared_ptr<MiniGameGuild>& g) {
                client->showRequestConfirm(g->guildId).silent();
            };
            return row;
        },
        FOUND_HEIGHT, FOUND_GAP);
    addChild(create);
    addChild(searchInput);
    addChild(searchButton);
    addChild(found);
}

void VMiniGameGuildHome::search() {
    if (!searchInput)
        return;
    const std::string text = searchInput->text();
    std::weak_ptr<int> life = life_;
    // An empty box is passed on as no name at all, not as an empty one.
    guilds->find(text.empty() ? std::nullopt : std::optional<std::string>(text))
        .then([this, life](const std::shared_ptr<MiniGameGuilds::Guilds>& list) {
            // The answer may come after the view has died, or after a refresh has replaced the
            // search screen and reset found.
            if (life.expired() || !found)
                return;
            // Replaced before the list gets its items, because the rows look their guilds up in
            // it. Three guilds make the items 0, 1 and 2.
            results = *list;
            auto items = std::make_shared<Value>(Value::array());
            for (std::size_t i = 0; i < results.size(); ++i)
                items->push_back(i);
            found->setItems(std::move(items));
        })
        .silent();
}

// Called from refresh with the guild it has just read from the current member, so that member is
// known to exist here. Admins get the edit and requests buttons after the leave button.
void VMiniGameGuildHome::buildWith(const std::shared_ptr<MiniGameGuild>& guild) {
    const Lang& lang = game->lang;
    const auto client = guilds;
    auto leave = theme->createButtonCancel(lang.t("lib.guilds.leave"));
    leave->click = [client] { return client->showLeaveConfirm().then([](const MiniGameGuilds::Guild&) {}); };
    actions.push_back(leave);
    const auto& me = game->member->me();
    if (guild->isAdmin(me->memberId.value_or(""))) {
        auto edit = theme->createButton(lang.t("lib.guilds.edit"));
        edit->click = [client] { return client->showEdit().then([](const MiniGameGuilds::Guild&) {}); };
        actions.push_back(edit);
        auto requests = theme->createButton(lang.t("lib.guilds.requests"));
        // The guild is captured, so the list of requests belongs to the guild this screen was
        // built for.
        requests->click = [client, guild] { return client->showRequestsList(guild).then([](bool) {}); };
        actions.push_back(requests);
    }
    for (const auto& action : actions)
        addChild(action);
    chat = std::dynamic_pointer_cast<community::VMiniGameChat>(theme->createChat());
    // A chat of another type would lack the setup and the list that the code below and the layout
    // rely on.
    if (!chat)
        throw std::logic_error("VMiniGameGuildHome: the theme made no community chat");
    const auto chats = client->guildChat;
    community::VMiniGameChat::Data data;
    data.chat = chats->chat;
    // Captures the chat client itself, so posting needs nothing from this view.
    data.postFn = [chats](const std::string& text) { return chats->post(text); };
    chat->setup(data);
    chatBackground = std::make_shared<rt::Quad>(100, 100, CHAT_BACKGROUND);
    // Added before the chat, so it lies behind it.
    addChild(chatBackground);
    addChild(chat);
}

void VMiniGameGuildHome::resize(double width, double height) {
    VMiniGameView::resize(width, height);
    place();
}

// Each block runs only if its screen has been built, so placing is harmless before the first
// refresh.
void VMiniGameGuildHome::place() {
    const double width = std::max(0.0, w());
    const double height = std::max(0.0, h());
    if (create) {
        create->setPosition(0, 0);
        double createW = width;
        if (inbox) {
            // Rounded down, with the inbox button set from the right edge, so a spare pixel widens
            // the gap. Were GAP 20, a width of 621 would give buttons of 300 with the inbox at
            // 321.
            createW = std::floor((width - GAP) / 2);
            inbox->setPosition(width - createW, 0);
            inbox->setW(createW);
        }
        create->setW(createW);
        const double searchY = create->h() + GAP;
        searchButton->setPosition(width - searchButton->w(), searchY);
        searchInput->setPosition(0, searchY);
        searchInput->resize(std::max(0.0, width - searchButton->w() - GAP), searchButton->h());
        const double listY = searchY + searchButton->h() + GAP;
        found->setPosition(0, listY);
        found->resize(width, std::max(0.0, height - listY));
    }
    if (chat) {
        std::vector<std::shared_ptr<Button>> row = actions;
        if (inbox)
            row.push_back(inbox);
        const auto count = static_cast<double>(row.size());
        // Shares the width left after the gaps equally. Were GAP 20, three buttons in a width of
        // 640 would each get (640 - 40) / 3 = 200 and stand at 0, 220 and 440.
        const double actionW = count > 0 ? std::floor((width - (count - 1) * GAP) / count) : 0;
        double x = 0;
        double rowH = 0;
        for (const auto& action : row) {
            action->setPosition(x, 0);
            action->setW(actionW);
            x += actionW + GAP;
            rowH = std::max(rowH, action->h());
        }
        // The tallest button decides where the chat begins; with no height in the row the chat
        // starts at the top.
        const double chatY = rowH > 0 ? rowH + GAP : 0;
        chat->setPosition(0, chatY);
        chat->resize(width, std::max(0.0, height - chatY));
        chatBackground->setPosition(0, chatY);
        Container::setWidth(*chatBackground, width);
        // Read after the chat's resize, which sets the list's height. The background covers the
        // list and leaves the input bar out.
        Container::setHeight(*chatBackground, chat->list->h());
    }
}

} // namespace orvane
