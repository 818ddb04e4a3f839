/*
 * Reads message records key by key and offers title, text and age as views of other state: the
 * first two live inside data, the age is worked out from date and the current clock. fromJSON uses
 * the same setters as other callers. Where two keys touch the same state, the one visited last
 * wins.
 */
#include "orvane/minigames/MiniGameInboxMessage.h"

#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/TimeUtils.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

bool flag(const Value& value) {
    return value.is_boolean() ? value.get<bool>() : JSONUtils::toBoolean(value);
}

std::optional<double> number(const Value& value) {
    const double n = value.is_number() ? value.get<double>() : JSONUtils::toNumber(value);
    // NaN and infinity give no value, so the caller keeps the date it has.
    return std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

} // namespace

std::string MiniGameInboxMessage::dataText(const char* key) const {
    if (!data.is_object())
        return {};
    const auto found = data.find(key);
    return found == data.end() || found->is_null() ? std::string() : JSONUtils::toText(*found);
}

std::string MiniGameInboxMessage::title() const {
    return dataText("title");
}

void MiniGameInboxMessage::setTitle(std::string value) {
    // data is a public field and may hold another kind of value; that value is discarded here to
    // make room for the key.
    if (!data.is_object())
        data = Value::object();
    data["title"] = std::move(value);
}

std::string MiniGameInboxMessage::text() const {
    return dataText("message");
}

void MiniGameInboxMessage::setText(std::string value) {
    if (!data.is_object())
        data = Value::object();
    data["message"] = std::move(value);
}

double MiniGameInboxMessage::time() const {
    return TimeUtils::now() - date;
}

void MiniGameInboxMessage::setTime(double value) {
    // With the clock at 1000, setTime(-600) gives a date of 400, which time() then reports as an
    // age of 600.
    date = TimeUtils::now() + value;
}

std::vector<std::string> MiniGameInboxMessage::toIds() const {
    std::vector<std::string> ids;
    ids.reserve(to.size());
    for (const auto& recipient : to)
        ids.push_back(recipient.id);
    return ids;
}

bool MiniGameInboxMessage::hasRecipient(const std::string& recipientId) const {
    return std::any_of(to.begin(), to.end(), [&](const auto& r) { return r.id == recipientId; });
}

void MiniGameInboxMessage::fromJSON(const Value& record) {
    if (!record.is_object())
        return;
    for (auto it = record.begin(); it != record.end(); ++it) {
        const std::string& key = it.key();
        const Value& value = it.value();
        if (key == "id") {
            id = JSONUtils::toText(value);
        } else if (key == "type") {
            type = JSONUtils::toText(value);
        } else if (key == "from") {
            if (value.is_object()) {
                // Read into a fresh recipient, so nothing of the former sender, such as isGuild,
                // is carried over. Null clears the sender and other kinds leave it alone.
                MiniGameInboxRecipient sender;
                sender.fromJSON(value);
                from = std::move(sender);
            } else if (value.is_null()) {
                from.reset();
            }
        } else if (key == "to") {
            if (!value.is_array())
                continue;
            // Cleared only once the value is known to be an array; the new list then replaces the
            // old one, without the entries that are not objects.
            to.clear();
            for (const Value& item : value) {
                if (!item.is_object())
                    continue;
                MiniGameInboxRecipient recipient;
                recipient.fromJSON(item);
                to.push_back(std::move(recipient));
            }
        } else if (key == "date") {
            if (const auto n = number(value))
                date = *n;
        } else if (key == "time") {
            if (const auto n = number(value))
                setTime(*n);
        } else if (key == "data") {
            // Replaces the whole object, including a title or text stored by a key visited
            // earlier; those visited later are written into the new data.
            if (value.is_object())
                data = value;
        } else if (key == "title") {
            setTitle(JSONUtils::toText(value));
        } else if (key == "text") {
            // The record's "text" key is stored as "message" inside data, where text() looks for
            // it.
            setText(JSONUtils::toText(value));
        } else if (key == "isNew") {
            isNew = flag(value);
        } else if (key == "read") {
            // Writes the same field as the "isNew" key, with the opposite sense.
            setRead(flag(value));
        }
    }
}

} // namespace orvane
