/*
 * Merges message records into the member's inbox, sends messages, and builds the inbox and compose
 * dialogs. Pushed records enter through onMessage() and listed ones through getMessages(); both go
 * through handleMessage(), which keeps one object per id. Writing starts in showNewMessage() or
 * showReplyMessage(), which prepare a draft for showWrite(); that loads the possible recipients,
 * wires the view to sendMessage() and passes it to displayWrite(). Asynchronous steps carry a weak
 * life token and test it before they use the controller.
 */
#include "orvane/minigames/community/MiniGameMessages.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/community/MiniGameGuilds.h"
#include "orvane/minigames/community/view/VMiniGameInbox.h"
#include "orvane/minigames/community/view/VMiniGameInboxWrite.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.minigames.community.MiniGameMessages"));
    return instance;
}

// Lets a translated reply prefix be matched literally: "Re." becomes "Re\.", so its dot no longer
// matches every character. In the replacement, $& stands for the matched character.
std::string escapedForRegex(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// The text cut after each count of characters, never inside one.
std::vector<std::string> pieces(const std::string& line, std::size_t count) {
    std::vector<std::string> out;
    std::string piece;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // In UTF-8, continuation bytes have the form 10xxxxxx. For "é" (C3 A9), C3 & C0 is C0 and
        // starts a character, while A9 & C0 is 80 and continues it.
        const bool starts = (byte & 0xC0) != 0x80;
        // The cut waits for the next character to begin, so a line of exactly count characters
        // stays one piece with no empty one after it. With count 3, "abcdefg" gives "abc", "def"
        // and "g".
        if (starts && characters == count) {
            out.push_back(std::move(piece));
            // A moved-from string has unspecified contents, so it must be cleared before it is
            // filled again.
            piece.clear();
            characters = 0;
        }
        if (starts)
            ++characters;
        piece += line[i];
    }
    if (!piece.empty())
        out.push_back(std::move(piece));
    return out;
}

// Lines end at a carriage return, a line feed or both.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(std::move(line));
            line.clear();
            // Skips the line feed of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // The rest is added even when empty: an empty text gives one empty line, and a text that ends
    // with a break gives an empty last line. replyTo() skips those.
    out.push_back(std::move(line));
    return out;
}

} // namespace

MiniGameMessages::MiniGameMessages(MiniGame* game) : IMiniGameMessages(game) {
    if (!game || !game->polling)
        throw std::logic_error("MiniGameMessages: needs the game's server messages");
    MiniGameCommunityViews::install();
    // The controller made last is the only one to receive them.
    game->polling->unregister(MiniGameInboxMessage::TYPE);
    std::weak_ptr<void> life = lifeToken();
    // The handler stays registered until the type is unregistered, which the destructor does not
    // do. The token keeps a late message from reaching a destroyed controller.
    game->polling->registerByType(MiniGameInboxMessage::TYPE, true).add([this, life](const Value& serverMessage) {
        if (!life.expired())
            onMessage(serverMessage);
    });
}

MiniGameMessages::~MiniGameMessages() = default;

// Can be called repeatedly: a controller of this class is kept, while an empty slot or a
// controller of another class gets a new one. The option is set in either case.
std::shared_ptr<MiniGameMessages> MiniGameMessages::enable(MiniGame* game) {
    if (!game)
        throw std::logic_error("MiniGameMessages.enable: no game");
    auto controller = std::dynamic_pointer_cast<MiniGameMessages>(game->messages);
    if (!controller) {
        controller = std::make_shared<MiniGameMessages>(game);
        game->messages = controller;
    }
    game->options.messagesEnabled = true;
    return controller;
}

// Unregisters by message type, not by handler, so an old controller has to be disposed before its
// successor is constructed.
void MiniGameMessages::dispose() {
    if (game->polling)
        game->polling->unregister(MiniGameInboxMessage::TYPE);
}

std::shared_ptr<Member> MiniGameMessages::me() const {
    return game->member ? game->member->me() : nullptr;
}

std::shared_ptr<MiniGameInbox> MiniGameMessages::inbox() const {
    const auto member = me();
    return member ? member->inbox : nullptr;
}

std::string MiniGameMessages::t(const std::string& key) const {
    return game->lang.t(key);
}

// Records.

void MiniGameMessages::onMessage(const Value& serverMessage) {
    if (!serverMessage.is_object())
        return;
    const auto data = serverMessage.find("data");
    // Merged before the offline flag is looked at, so an offline message still lands in the inbox;
    // it is just not counted or announced. A missing "data" becomes a null value, which
    // handleMessage() turns down.
    const Message message = handleMessage(data == serverMessage.end() ? Value() : *data);
    const auto offline = serverMessage.find("isOffline");
    const bool isOffline = offline != serverMessage.end() && JSONUtils::toBoolean(*offline);
    const auto box = inbox();
    if (!message || isOffline || !message->isNew || !box)
        return;
    // Raised before the dispatch, so listeners read a count that includes this message.
    ++box->unread;
    box->signalReceived.dispatch(message);
}

MiniGameMessages::Message MiniGameMessages::handleMessage(const Value& record) {
    const auto box = inbox();
    if (!box)
        return nullptr;
    if (!record.is_object() || !record.contains("type") || record["type"] != MiniGameInboxMessage::TYPE) {
        log().warn("handleMessage: not a message record:",
                   record.is_object() ? record.value("type", Value()).dump() : std::string(record.type_name()));
        return nullptr;
    }
    const std::string id = record.contains("id") ? JSONUtils::toText(record["id"]) : std::string();
    // A known id updates the existing object in place, so whoever holds that message sees the new
    // state, and a record that is both pushed and listed does not appear twice.
    Message message = box->getMessage(id);
    if (!message) {
        message = createMessage(record);
        // An override of createMessage() can return null to leave a record out; nothing is added
        // to the inbox then.
        if (!message)
            return nullptr;
        box->messages.push_back(message);
    }
    message->fromJSON(record);
    return message;
}

MiniGameMessages::Message MiniGameMessages::createMessage(const Value& record) {
    if (record.is_object() && record.contains("type") && record["type"] == MiniGameInboxMessage::TYPE)
        return std::make_shared<MiniGameInboxMessage>();
    return nullptr;
}

// Requests.

Promise<MiniGameMessages::Messages> MiniGameMessages::getMessages() {
    std::weak_ptr<void> life = lifeToken();
    return game->server->get("/messages").then([this, life](const Value& data) -> Messages {
        // The reply may come after the controller is gone or the member has no inbox; both give an
        // empty list rather than a rejection.
        if (life.expired())
            return {};
        const auto box = inbox();
        if (!box)
            return {};
        const auto list = data.is_object() ? data.find("messages") : data.end();
        if (data.is_object() && list != data.end() && list->is_array())
            for (const Value& record : *list)
                handleMessage(record);
        else
            log().warn("getMessages: the reply holds no list of messages");
        // Pushed messages are appended in order of arrival, so the whole inbox is sorted, not just
        // the new records. Being stable, the sort keeps messages of equal date in the order they
        // had: dates 5, 3, 5 become 3, 5, 5 with the first 5 still ahead of the second.
        std::stable_sort(box->messages.begin(), box->messages.end(),
                         [](const Message& a, const Message& b) { return a->date < b->date; });
        return box->messages;
    });
}

Promise<bool> MiniGameMessages::sendMessage(const std::vector<std::string>& to, const std::string& title,
                                            const std::string& message) {
    // The request takes the ids as one comma-separated text: "guild" and "12" become "guild,12".
    std::string ids;
    for (const auto& id : to)
        ids += (ids.empty() ? "" : ",") + id;
    std::weak_ptr<void> life = lifeToken();
    return game->server->put("/messages", Value{{"memberIds", ids}, {"title", title}, {"message", message}})
        .then([this, life](const Value& data) -> Promise<bool> {
            // Just an explicit boolean false in "ok" counts as a refusal. A reply without "ok", or
            // with another type there, counts as delivered.
            const bool refused =
                data.is_object() && data.contains("ok") && data["ok"].is_boolean() && !data["ok"].get<bool>();
            if (life.expired() || !refused)
                return Promise<bool>::resolvedWith(true);
            // The alert's own result is dropped; the promise gives false once the alert is closed.
            return game->ui->showAlert(t("lib.inbox.undelivered")).then([](bool) { return false; });
        });
}

Promise<MiniGameMessages::Recipients> MiniGameMessages::getEligibleRecipients() {
    const auto member = me();
    const auto guild = member ? member->guild : nullptr;
    if (!guild)
        return Promise<Recipients>::resolvedWith(Recipients{});
    std::weak_ptr<void> life = lifeToken();
    // Holds the guild and reads its members when called, not when created, so after load() it
    // lists the members the guild has by then.
    const auto list = [this, life, guild]() -> Recipients {
        Recipients out;
        if (life.expired())
            return out;
        out.push_back(getRecipientFrom(*guild));
        if (guild->members)
            for (const auto& m : *guild->members)
                if (m)
                    out.push_back(getRecipientFrom(*m));
        return out;
    };
    const auto client = std::dynamic_pointer_cast<MiniGameGuilds>(game->guilds);
    // No member list, or one with a single entry, is taken as not loaded yet and is fetched first;
    // from two entries on, the list is used as it is. Without a MiniGameGuilds client, what the
    // guild already holds has to do.
    if (client && (!guild->members || guild->members->size() <= 1))
        return client->load(guild->guildId, guild).then([list](const MiniGameGuilds::Guild&) { return list(); });
    return Promise<Recipients>::resolvedWith(list());
}

// Recipients.

std::optional<MiniGameInboxRecipient> MiniGameMessages::getRecipientFrom(const Value& value) const {
    if (!value.is_object())
        return std::nullopt;
    // A missing key and a null value both read as empty text, so the overloads below can supply
    // their fallback names.
    const auto text = [&](const char* key) {
        const auto found = value.find(key);
        return found == value.end() || found->is_null() ? std::string() : JSONUtils::toText(*found);
    };
    // Tested before "guildId", so a record that carries both is taken as a member.
    if (value.contains("memberId")) {
        MiniGameGuildMember member;
        member.memberId = text("memberId");
        member.pseudo = text("pseudo");
        return getRecipientFrom(member);
    }
    if (value.contains("guildId")) {
        MiniGameGuild guild;
        guild.guildId = text("guildId");
        guild.name = text("name");
        return getRecipientFrom(guild);
    }
    return std::nullopt;
}

// A member without a name is shown by id: id 12 gives "Member #12".
MiniGameInboxRecipient MiniGameMessages::getRecipientFrom(const MiniGameGuildMember& member) const {
    return MiniGameInboxRecipient(member.memberId,
                                  member.pseudo.empty() ? "Member #" + member.memberId : member.pseudo);
}

MiniGameInboxRecipient MiniGameMessages::getRecipientFrom(const MiniGameGuild& guild) const {
    const auto member = me();
    // The player's own guild is addressed by the word "guild" instead of its id. For a player in
    // guild 7, guild 7 gets the id "guild" and guild 9 keeps "9"; if they have no name, they are
    // shown as "#7" and "#9", each followed by the translated guild word in parentheses.
    const bool own = member && member->guild && member->guild->guildId == guild.guildId;
    const std::string name = guild.name.empty() ? "#" + guild.guildId : guild.name;
    MiniGameInboxRecipient recipient(own ? "guild" : guild.guildId, name + " (" + t("lib.general.guild") + ")");
    recipient.isGuild = true;
    return recipient;
}

// Members pass unchanged, as does a guild already written as "guild". For a player in guild 7, a
// guild recipient "7" becomes "guild", while "9" gives nothing and is dropped from the reply.
std::optional<MiniGameInboxRecipient> MiniGameMessages::addressable(const MiniGameInboxRecipient& recipient) const {
    if (!recipient.isGuild || recipient.id == "guild")
        return recipient;
    const auto member = me();
    if (member && member->guild && member->guild->guildId == recipient.id) {
        MiniGameInboxRecipient own = recipient;
        own.id = "guild";
        return own;
    }
    return std::nullopt;
}

void MiniGameMessages::addRecipients(MiniGameInboxMessage& message, const Value& recipients) const {
    const auto add = [&](const Value& item) {
        // Values that are neither a member nor a guild record are skipped without an error.
        if (auto recipient = getRecipientFrom(item))
            message.to.push_back(std::move(*recipient));
    };
    if (recipients.is_array())
        for (const Value& item : recipients)
            add(item);
    else
        add(recipients);
}

void MiniGameMessages::addRecipients(MiniGameInboxMessage& message, const Recipients& recipients) const {
    message.to.insert(message.to.end(), recipients.begin(), recipients.end());
}

void MiniGameMessages::replyTo(const MiniGameInboxMessage& m, MiniGameInboxMessage& reply, const std::string& re,
                               bool includeQuote) const {
    // Collected separately, sender first, so that recipients the player cannot address are left
    // out before the draft is touched.
    Recipients recipients;
    if (m.from)
        if (auto sender = addressable(*m.from))
            recipients.push_back(*sender);
    for (const auto& recipient : m.to)
        if (auto kept = addressable(recipient))
            recipients.push_back(*kept);
    addRecipients(reply, recipients);

    // A named copy, because the match results below hold iterators into it.
    const std::string title = m.title();
    // An empty prefix must not reach the erasing loop below: it would be found at the same
    // position again and again, and the loop would never end.
    if (re.empty()) {
        reply.setTitle(title);
    } else {
        std::smatch numbered;
        const std::regex pattern(escapedForRegex(re) + R"(\s?\((\d+)\)\s?([\s\S]*)$)");
        // Counts up an existing number. With re "Re: ", the title "Re: (2) Hello" becomes "Re: (3)
        // Hello". The search is not tied to the start, so text before the prefix is kept: "Fwd:
        // Re: (2) Hello" becomes "Fwd: Re: (3) Hello".
        if (std::regex_search(title, numbered, pattern)) {
            // Fifteen digits always fit a long long, so a longer number in a title is cut instead
            // of making stoll throw.
            const long long n = std::stoll(numbered[1].str().substr(0, 15));
            reply.setTitle(numbered.prefix().str() + re + "(" + std::to_string(n + 1) + ") " + numbered[2].str());
        } else if (title.rfind(re, 0) == 0) {
            // The second reply, where the prefix has no number yet: "Re: Hello" becomes "Re: (2)
            // Hello". Each occurrence of the prefix is removed, so "Re: Re: Hello" gives the same
            // title. The search resumes at the erased position, because the following text has
            // moved there.
            std::string rest = title;
            for (std::size_t at = rest.find(re); at != std::string::npos; at = rest.find(re, at))
                rest.erase(at, re.size());
            reply.setTitle(re + "(2) " + rest);
        } else {
            // The first reply: "Hello" becomes "Re: Hello".
            reply.setTitle(re + title);
        }
    }

    if (includeQuote) {
        std::string quote = "\n\n\n" + (m.from ? m.from->name : std::string()) + "\n";
        // Empty lines are left out and long ones are split, each piece with its own ">": a text of
        // "Hi", an empty line and "Bye" is quoted as ">Hi" and ">Bye".
        for (const std::string& line : lines(m.text())) {
            if (line.empty())
                continue;
            for (const std::string& piece : pieces(line, MiniGameInboxMessage::REPLY_LINE_LENGTH))
                quote += ">" + piece + "\n";
        }
        reply.setText(quote);
    }
}

// Dialogs.

Promise<MiniGameMessages::Dialog> MiniGameMessages::showInbox(Message message) {
    std::weak_ptr<void> life = lifeToken();
    return getMessages().then([this, life, message](const Messages&) -> Promise<Dialog> {
        if (life.expired())
            return Promise<Dialog>::resolvedWith(nullptr);
        // Reached after the list has loaded, so a failed request leaves the unread count as it
        // was.
        if (const auto box = inbox()) {
            box->unread = 0;
            box->signalChanged.dispatch();
        }
        const auto host = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
        const auto theme = host ? host->theme() : nullptr;
        if (!theme)
            throw std::logic_error("MiniGameMessages.showInbox: needs the shell's UI host and theme");
        auto view = std::dynamic_pointer_cast<community::VMiniGameInbox>(theme->createInbox());
        // A theme may make its own inbox view, but it has to derive from the community one, whose
        // setup() is needed below.
        if (!view)
            throw std::logic_error("MiniGameMessages.showInbox: the theme made no community inbox");
        community::VMiniGameInbox::Data data;
        data.member = me();
        // The view keeps running with the dialog and can outlive the controller, so both callbacks
        // test the token first.
        data.writeFn = [this, life] {
            if (!life.expired())
                showNewMessage().silent();
        };
        data.replyFn = [this, life](const Message& m) {
            if (!life.expired())
                showReplyMessage(m).silent();
        };
        view->setup(data);
        std::weak_ptr<community::VMiniGameInbox> weakView = view;
        // The message is opened once the dialog's promise resolves, and the caller gets the dialog
        // whatever showMessage() reports. The view is held weakly, so waiting does not keep it
        // alive.
        return displayInbox(view).then([weakView, message](const Dialog& dialog) -> Promise<Dialog> {
            const auto shown = weakView.lock();
            if (!message || !shown)
                return Promise<Dialog>::resolvedWith(dialog);
            return shown->showMessage(message).then([dialog](bool) { return dialog; });
        });
    });
}

Promise<MiniGameMessages::Dialog>
MiniGameMessages::displayInbox(const std::shared_ptr<community::VMiniGameInbox>& view) {
    // Relies on showInbox() having checked the host and theme; neither is tested again here.
    const auto host = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
    const auto theme = host->theme();
    auto dialog = theme->createDialog<VMiniGameDialog>();
    dialog->classNames.push_back("inbox");
    if (dialog->title)
        dialog->title->setText(t("lib.inbox.title"));
    dialog->addView(view);
    theme->dialogAutoSize(*dialog);
    return host->showDialog(dialog, true);
}

Promise<MiniGameMessages::Dialog> MiniGameMessages::showNewMessage(const Recipients& to) {
    auto draft = std::make_shared<MiniGameInboxMessage>();
    draft->type = MiniGameInboxMessage::TYPE;
    addRecipients(*draft, to);
    return showWrite(draft);
}

Promise<MiniGameMessages::Dialog> MiniGameMessages::showReplyMessage(const Message& m) {
    auto draft = std::make_shared<MiniGameInboxMessage>();
    draft->type = MiniGameInboxMessage::TYPE;
    // Without a message to answer, the compose dialog opens with an empty draft. The reply starts
    // without a quote.
    if (m)
        replyTo(*m, *draft, t("lib.inbox.re"), false);
    return showWrite(draft);
}

Promise<MiniGameMessages::Dialog> MiniGameMessages::showWrite(Message draft) {
    std::weak_ptr<void> life = lifeToken();
    // The recipients come first, so when loading the guild fails, the promise rejects and no
    // dialog opens.
    return getEligibleRecipients().then([this, life, draft](const Recipients& eligible) -> Promise<Dialog> {
        if (life.expired())
            return Promise<Dialog>::resolvedWith(nullptr);
        const auto host = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
        const auto theme = host ? host->theme() : nullptr;
        if (!theme)
            throw std::logic_error("MiniGameMessages.showWrite: needs the shell's UI host and theme");
        auto view = std::dynamic_pointer_cast<community::VMiniGameInboxWrite>(theme->createInboxWrite());
        if (!view)
            throw std::logic_error("MiniGameMessages.showWrite: the theme made no community compose view");
        // The send function is handed to this same view; a strong pointer in it could make the
        // view keep itself alive.
        std::weak_ptr<community::VMiniGameInboxWrite> weakView = view;
        community::VMiniGameInboxWrite::Data data;
        data.eligible = eligible;
        data.message = draft;
        data.sendFn = [this, life, weakView](const Message& m) -> Promise<bool> {
            if (life.expired() || !m)
                return Promise<bool>::resolvedWith(false);
            return sendMessage(m->toIds(), m->title(), m->text())
                .then(
                    [weakView](bool delivered) {
                        // Closes the dialog after a refusal too, once its alert has been closed.
                        // hideFn is looked up at this point because displayWrite() sets it after
                        // this function is made.
                        if (const auto shown = weakView.lock(); shown && shown->hideFn)
                            shown->hideFn();
                        return delivered;
                    },
                    [this, life](const Reason& reason) -> bool {
                        // On a failed request the dialog is not hidden, so the draft is still
                        // there to send again. Raising the reason once more keeps the promise
                        // rejected for the view.
                        if (!life.expired())
                            game->ui->showWarning(reason, SEND_FAILED, SEND_FAILED_TITLE);
                        reason.raise();
                    });
        };
        view->setup(data);
        return displayWrite(view, draft);
    });
}

Promise<MiniGameMessages::Dialog>
MiniGameMessages::displayWrite(const std::shared_ptr<community::VMiniGameInboxWrite>& view, const Message& draft) {
    const auto host = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
    const auto theme = host->theme();
    auto dialog = theme->createDialog<VMiniGameDialog>();
    dialog->classNames.push_back("inbox.write");
    // A reply shows its own title in the dialog; an untitled draft shows the general one for a new
    // message.
    const std::string title = draft ? draft->title() : std::string();
    if (dialog->title)
        dialog->title->setText(title.empty() ? t("lib.inbox.new") : title);
    dialog->addView(view);
    theme->dialogAutoSize(*dialog);
    std::weak_ptr<VMiniGameDialog> weakDialog = dialog;
    // The dialog holds the view and the view holds this function, so a strong pointer to the
    // dialog would close a cycle and none of them would be freed.
    view->hideFn = [host, weakDialog] {
        if (const auto shown = weakDialog.lock())
            host->hideDialog(shown, true);
    };
    std::weak_ptr<community::VMiniGameInboxWrite> weakView = view;
    // Focus is given once the dialog's promise resolves, unless the view is gone by then.
    return host->showDialog(dialog, true).then([weakView](const Dialog& shown) {
        if (const auto v = weakView.lock())
            v->focus();
        return shown;
    });
}

} // namespace orvane
