/*
 * Stamps each entry with the loop's frame count at the moment it is recorded, and turns a stored
 * entry into a text line or a JSON object.
 */
#include "levelrun/EventLog.h"

#include "levelrun/HeadlessLoop.h"

namespace levelrun {

using orvane::Value;

void EventLog::record(std::string name, Value args) {
    events_.push_back(Event{loop_->frame(), std::move(name), std::move(args)});
}

std::string EventLog::text(const Event& event) {
    std::string out = std::to_string(event.frame);
    out += ' ';
    out += event.name;
    for (const Value& arg : event.args) {
        out += ' ';
        // Strings go out raw, since dump() would put them in quotes.
        out += arg.is_string() ? arg.get_ref<const std::string&>() : arg.dump();
    }
    return out;
}

Value EventLog::json(const Event& event) {
    return Value{{"event", event.name}, {"frame", event.frame}, {"args", event.args}};
}

} // namespace levelrun
