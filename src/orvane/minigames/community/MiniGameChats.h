// Keeps the guild chat's timeline up to date: polls POST "/chats" with the newest sequence number
// it knows, waiting the age of the last item between polls (1 to 5 s while the chat is on screen,
// 3 to 15 s while it is not, 5 s after a failure), posts the player's messages, and applies the
// added, changed and deleted items of each reply. Its requests follow each other one at a time
// and also pass the REST client's queue. "guild.noGuild" or a cancellation ends the polling.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/loop/Loop.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

class MiniGameChat;
class MiniGameChatItem;

class MiniGameChats : public MiniGameController {
public:
    using Item = std::shared_ptr<MiniGameChatItem>;

    static constexpr double REQUEST_TIMEOUT = 5000;
    static constexpr const char* NO_GUILD = "guild.noGuild";

    explicit MiniGameChats(MiniGame* game);
    ~MiniGameChats() override;

    std::shared_ptr<MiniGameChat> chat;

    // A new empty timeline; views set up with the old one keep following it.
    void reset();

    bool isVisible() const { return visible_; }
    // Marks the trailing items read whatever the value; becoming visible while polling polls at once.
    void setVisible(bool visible);

    // Stops a running chain, then polls at once (after a chat request already in flight).
    void startPolling();
    // No further poll; a request on its way still completes and its items are applied.
    void stopPolling();
    bool isPolling() const { return polling_; }

    // One poll; the first success marks the timeline loaded.
    Promise<Value> load();
    // Posts the message; resolves with the reply data once its items are applied.
    Promise<Value> post(const std::string& message);
    // One request on the chat's own chain, sent with the newest id known at its turn.
    Promise<Value> send(Value params = nullptr);

    // Applies the reply's list in order; returns the reply unchanged.
    const Value& handleResponse(const Value& response);
    Item handleItem(const Value& co);
    void addItem(const Item& item);
    void updateItem(const Item& item);
    void removeItem(std::uint32_t id);
    // The wait before the next poll, after the reply has been applied.
    double getDelay(bool success) const;

    void dispose() override;

    double _delayVisibleMin = 1000;
    double _delayVisibleMax = 5000;
    double _delayHiddenMin = 3000;
    double _delayHiddenMax = 15000;
    double _delayFailure = 5000;

protected:
    // A message for an empty type, a guild event for a type beginning with "guild.", else an event.
    virtual Item createItem(const Value& co);

private:
    void poll(std::uint64_t chain);
    void wait(std::uint64_t chain, double ms);
    void clearWait();

    bool visible_ = false;
    bool polling_ = false;
    // Each start of the polling chain takes a new number; a step of an older chain does nothing.
    std::uint64_t chain_ = 0;
    rt::TimerId waitTimer_ = 0;
    // Settles, always fulfilled, when the last chat request has settled.
    Promise<void> requests_ = Promise<void>::resolvedWith();
};

} // namespace orvane
