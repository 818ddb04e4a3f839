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

void Printer::moves(const std::vector<Runner::PlayedMove>& played) {
    unsigned counted = 0;
    for (const Runner::PlayedMove& move : played) {
        if (move.counted)
            ++counted;
        if (json_) {
            if (move.counted)
                line(Value{{"move", counted}, {"token", move.token}});
            else if (move.refusal.empty())
                line(Value{{"played", move.token}});
            else
                line(Value{{"refused", move.token}, {"reason", move.refusal}});
        } else if (move.counted) {
            *out_ << "move " << counted << ' ' << move.token << '\n';
        } else if (move.refusal.empty()) {
            *out_ << "played " << move.token << ": counts no move\n";
        } else {
            *out_ << "refused " << move.token << ": " << move.refusal << '\n';
        }
    }
}

} // namespace levelrun
