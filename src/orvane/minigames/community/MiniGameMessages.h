// The inbox controller: merges the message records that reach the player (the "message" server
// messages and the server's message list) into the member's inbox, sends messages, builds replies
// and the recipients offered for writing (the player's guild and its members), and opens the inbox
// and compose dialogs. Who may write to whom is the server's decision: a message names its
// recipients' ids and the server delivers to those who accept it.
#pragma once

#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/minigames/MiniGameInboxRecipient.h"
#include "orvane/minigames/seams/IMiniGameMessages.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class Member;
class MiniGameGuild;
class MiniGameGuildMember;
class MiniGameInbox;
class VMiniGameDialog;

namespace community {
class VMiniGameInbox;
class VMiniGameInboxWrite;
} // namespace community

class MiniGameMessages : public IMiniGameMessages {
public:
    using Message = std::shared_ptr<MiniGameInboxMessage>;
    using Messages = std::vector<Message>;
    using Recipients = std::vector<MiniGameInboxRecipient>;
    using Dialog = std::shared_ptr<VMiniGameDialog>;

    static constexpr const char* SEND_FAILED = "Could not send message.";
    static constexpr const char* SEND_FAILED_TITLE = "Message";

    // Takes the "message" server messages from here on (held back during the boot).
    explicit MiniGameMessages(MiniGame* game);
    ~MiniGameMessages() override;

    // Messaging as a game enables it: this controller in game->messages unless one is there, and
    // the options' choice of who may write to the player.
    static std::shared_ptr<MiniGameMessages> enable(MiniGame* game);

    // The logged-in member's inbox; none without a member.
    std::shared_ptr<MiniGameInbox> inbox() const;

    // GET "/messages": every record merged, the inbox sorted oldest first.
    Promise<Messages> getMessages();
    // PUT "/messages". False once the "undelivered" alert is closed when a recipient was refused.
    Promise<bool> sendMessage(const std::vector<std::string>& to, const std::string& title, const std::string& message);
    // The player's guild, then each of its members (the player too); none without a guild.
    Promise<Recipients> getEligibleRecipients();

    // Each recipient the values stand for appended to the message's, without a duplicate check.
    // A list is taken item by item.
    void addRecipients(MiniGameInboxMessage& message, const Value& recipients) const;
    void addRecipients(MiniGameInboxMessage& message, const Recipients& recipients) const;

    // A member record (memberId, pseudo), a guild record (guildId, name) or none.
    std::optional<MiniGameInboxRecipient> getRecipientFrom(const Value& value) const;
    MiniGameInboxRecipient getRecipientFrom(const MiniGameGuildMember& member) const;
    MiniGameInboxRecipient getRecipientFrom(const MiniGameGuild& guild) const;

    // Fills the reply draft from m: its sender and recipients, the title with re before it, and
    // with includeQuote, m's text quoted under three empty lines and the sender's name.
    void replyTo(const MiniGameInboxMessage& m, MiniGameInboxMessage& reply, const std::string& re,
                 bool includeQuote) const;

    // The inbox dialog once on screen, with the message opened when one is given; the unread
    // count is cleared. Rejects, showing nothing, when the list cannot be loaded.
    Promise<Dialog> showInbox(Message message = nullptr);
    // The compose dialog once on screen, for a new message to those recipients or a reply to m.
    Promise<Dialog> showNewMessage(const Recipients& to = {});
    Promise<Dialog> showReplyMessage(const Message& m);

    void dispose() override;

protected:
    virtual void onMessage(const Value& serverMessage);
    // The message of that id updated from the record, or a new one appended; none for a record of
    // another kind.
    virtual Message handleMessage(const Value& record);
    virtual Message createMessage(const Value& record);
    virtual Promise<Dialog> displayInbox(const std::shared_ptr<community::VMiniGameInbox>& view);
    virtual Promise<Dialog> showWrite(Message draft);
    virtual Promise<Dialog> displayWrite(const std::shared_ptr<community::VMiniGameInboxWrite>& view,
                                         const Message& draft);

private:
    std::shared_ptr<Member> me() const;
    std::string t(const std::string& key) const;
    // A recipient read from a message: the player's own guild is "guild"; another guild cannot be
    // written to.
    std::optional<MiniGameInboxRecipient> addressable(const MiniGameInboxRecipient& recipient) const;
};

} // namespace orvane
