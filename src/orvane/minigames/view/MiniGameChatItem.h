// An entry of a guild chat: a member's message (MiniGameChatMessage) or an event of the guild,
// with its place in the chat's sequence, its author, its payload and its time on the device's
// clock. Filled from the chat replies by its description; the theme picks the row that shows it by
// its class.
#pragma once

#include "orvane/meta/MetaClass.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

class MiniGame;

class MiniGameChatItem {
public:
    virtual ~MiniGameChatItem() = default;

    std::uint32_t id = 0;
    // A second sequence number the server may give a changed item; 0 when absent.
    std::uint32_t id2 = 0;
    // The author's member id and display name.
    std::string i;
    std::string p;
    // The message text, or the event's value.
    Value m;
    // Milliseconds since 1970 on the device's clock.
    double date = 0;
    // Arrived while the chat was loaded and not on screen, and not read yet.
    bool isNew = false;
    // Refreshed by a later reply.
    bool isUpdate = false;
    // Set while a deletion is applied.
    bool isDelete = false;

    const std::string& memberId() const { return i; }
    const std::string& pseudo() const { return p; }
    // None for a message; the event's type otherwise. An empty text counts as none.
    virtual std::optional<std::string> type() const { return type_; }
    void setType(std::optional<std::string> value);
    // The item's age in milliseconds; writing puts its date that far from now.
    double t() const;
    void setT(double value);

    // What the row shows as the item's text; nothing here.
    virtual std::string getText(const MiniGame& game) const;
    // The author's pseudo and the time: hours and minutes within a day, the full local date beyond.
    std::string getTitle(const MiniGame& game) const;

    static const MetaClass& metaClass();

protected:
    std::optional<std::string> type_;
};

} // namespace orvane
