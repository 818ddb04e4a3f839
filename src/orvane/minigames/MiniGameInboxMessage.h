// One inbox message: who it is from (none for the server itself), to whom, when, its title and text
// in data, and whether the player has opened it yet. Filled from the server's message records, a key
// at a time, so that a record of a message already held updates it.
#pragma once

#include "orvane/minigames/MiniGameInboxRecipient.h"
#include "orvane/utils/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class MiniGameInboxMessage {
public:
    // The width of the quoted lines of a reply.
    static constexpr std::size_t REPLY_LINE_LENGTH = 20;
    static constexpr const char* TYPE = "message";

    virtual ~MiniGameInboxMessage() = default;

    std::string id;
    std::string type;
    std::optional<MiniGameInboxRecipient> from;
    std::vector<MiniGameInboxRecipient> to;
    // Milliseconds since 1970.
    double date = 0;
    // Holds title and message.
    Value data = Value::object();
    // Not opened yet.
    bool isNew = false;

    std::string title() const;
    void setTitle(std::string value);
    std::string text() const;
    void setText(std::string value);
    // The age in milliseconds; setting it dates the message that long before now (a past message
    // carries a negative value).
    double time() const;
    void setTime(double value);
    void setRead(bool value) { isNew = !value; }
    std::vector<std::string> toIds() const;
    bool hasRecipient(const std::string& recipientId) const;

    // Copies each key the record holds onto the field of that name; keys of the wrong kind are
    // skipped. A record that is not an object changes nothing.
    virtual void fromJSON(const Value& record);

private:
    std::string dataText(const char* key) const;
};

} // namespace orvane
