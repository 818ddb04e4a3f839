// The member's inbox: the messages received, in the order the inbox controller keeps them, and the
// count of new ones that arrived since the inbox was last opened. The controller merges and signals;
// the member record from the server may carry the count.
#pragma once

#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class MiniGameInbox {
public:
    using Message = std::shared_ptr<MiniGameInboxMessage>;

    std::vector<Message> messages;
    std::uint32_t unread = 0;
    // A new message arrived after the login.
    rt::Signal<const Message&> signalReceived;
    // unread changed otherwise.
    rt::Signal<> signalChanged;

    // The first message with that id; none when there is none.
    Message getMessage(const std::string& id) const;

    // Takes the count only; the messages come through the inbox controller.
    void fromJSON(const Value& value);
    Value toJSON() const;
};

} // namespace orvane
