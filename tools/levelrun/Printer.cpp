#include "levelrun/Printer.h"

#include "levelrun/BoardPrinter.h"
#include "levelrun/EventLog.h"

namespace levelrun {

using orvane::Value;

namespace {

std::string dump(const Value& value, int indent = -1) {
    return value.dump(indent, ' ', false, Value::error_handler_t::replace);
}

} // namespace

void Printer::line(const Value& item) {
    *out_ << dump(item) << '\n';
}

void Printer::board(const match3::Grid& grid) {
    const BoardPrinter printer(grid);
    if (json_)
        line(Value{{"board", printer.json()}});
    else
        *out_ << printer.text();
}

void Printer::doc(const Value& document) {
    if (json_)
        line(Value{{"doc", document}});
    else
        *out_ << dump(document, 2) << '\n';
}

void Printer::events(const EventLog& log) {
    for (const EventLog::Event& event : log.events()) {
        if (json_)
            line(EventLog::json(event));
        else
            *out_ << EventLog::text(event) << '\n';
    }
}

} // namespace levelrun
