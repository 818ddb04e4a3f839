/*
 * Renders what the level runner found onto one stream, as text lines or as JSON, by a flag fixed
 * at construction. In JSON mode each item passes through line(), which writes one compact object
 * and a newline, so a reader can take the output line by line. The objective and result printers
 * first collect their values and then render them in either form, so both forms show the same
 * figures.
 */
#include "levelrun/Printer.h"

#include "levelrun/BoardPrinter.h"
#include "levelrun/EventLog.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveCollect.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/levels/LevelResult.h"

#include <cmath>

namespace levelrun {

using orvane::Value;

namespace {

// The replace handler puts replacement characters where a string is not valid UTF-8; a strict dump
// would throw in the middle of the output. The default indent of -1 keeps the value on one line.
std::string dump(const Value& value, int indent = -1) {
    return value.dump(indent, ' ', false, Value::error_handler_t::replace);
}

} // namespace

void Printer::line(const Value& item) {
    *out_ << dump(item) << '\n';
}

// The text form is written just as the board printer gives it: no newline is added here.
void Printer::board(const match3::Grid& grid) {
    const BoardPrinter printer(grid);
    if (json_)
        line(Value{{"board", printer.json()}});
    else
        *out_ << printer.text();
}

// Text mode indents by two and so spreads over several lines, while JSON mode keeps the document
// on one line like the other items.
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

void Printer::idle(unsigned idle, std::uint64_t frame) {
    if (json_)
        line(Value{{"idle", idle}, {"frame", frame}});
    else
        *out_ << "idle " << idle << " frame " << frame << '\n';
}

// Only counted moves advance the number: counted, refused, counted prints "move 1", "refused",
// "move 2". A move that is not counted is told apart by its refusal: empty means it was played at
// no cost, otherwise it is the reason.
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

namespace {

// Any state other than success or failure reads as "none".
const char* stateName(unsigned state) {
    switch (state) {
    case match3::Objective::STATE_SUCCESS:
        return "success";
    case match3::Objective::STATE_FAILURE:
        return "failure";
    default:
        return "none";
    }
}

// The counters of an objective kind, in print order.
Value counters(const match3::Objective& objective, const match3::Game& game) {
    // Starts as an empty object, not null, because objectives() hands it to update(), which takes
    // only objects. An objective of none of the kinds below simply has no counters.
    Value out = Value::object();
    if (const auto* collect = dynamic_cast<const match3::ObjectiveCollect*>(&objective)) {
        out["collected"] = collect->collected;
        out["quantity"] = collect->quantity;
    } else if (const auto* moves = dynamic_cast<const match3::ObjectiveMoves*>(&objective)) {
        out["moves"] = moves->moves;
    } else if (const auto* score = dynamic_cast<const match3::ObjectiveScore*>(&objective)) {
        // The score is held by the game; the objective only converts it to stars.
        out["score"] = game.score;
        out["stars"] = score->getStars(game.score);
    } else if (const auto* coins = dynamic_cast<const match3::ObjectiveCoins*>(&objective)) {
        out["coins"] = coins->coins;
    }
    return out;
}

// A string's dump would carry quotes and escapes, so the text form takes the bare string.
std::string plain(const Value& value) {
    return value.is_string() ? value.get<std::string>() : dump(value);
}

} // namespace

void Printer::objectives(const match3::Game& game) {
    for (const auto& objective : game.objectives) {
        const Value fields = counters(*objective, game);
        if (json_) {
            Value item{{"objective", objective->type}, {"state", stateName(objective->state)}};
            item.update(fields);
            line(item);
            continue;
        }
        *out_ << "objective " << objective->type << " state=" << stateName(objective->state);
        // The counters in their print order, not the object's sorted one.
        for (const char* key : {"collected", "quantity", "moves", "score", "stars", "coins"})
            if (fields.contains(key))
                *out_ << ' ' << key << '=' << plain(fields[key]);
        *out_ << '\n';
    }
}

void Printer::result(const Runner& runner) {
    const match3::Game& game = runner.game();
    const std::shared_ptr<match3::LevelResult> result = runner.result();
    // Stays null when the limiting objective does not count moves, or when there is none, as the
    // cast of a null pointer is null. JSON then shows null and text shows "none".
    Value movesLeft;
    if (const auto* moves = dynamic_cast<const match3::ObjectiveMoves*>(game.objectiveLimit))
        movesLeft = moves->moves;
    unsigned stars = 0;
    unsigned coins = 0;
    double score = game.score;
    // A result, once there, replaces the game's own figures. Before that, stars and coins stay 0
    // if the level has no such objective.
    if (result) {
        score = result->score;
        stars = result->stars;
        coins = result->coins;
    } else {
        if (game.objectiveScore != nullptr)
            stars = game.objectiveScore->getStars(game.score);
        if (game.objectiveCoins != nullptr)
            coins = game.objectiveCoins->coins;
    }
    // An array of pairs keeps this order for the text line, where an object would sort its keys.
    // The score is rounded to the nearest whole number, halves away from zero: 1234.5 prints as
    // 1235.
    const std::pair<const char*, Value> fields[] = {
        {"type", result ? result->type : std::string("none")},
        {"score", static_cast<std::int64_t>(std::llround(score))},
        {"stars", stars},
        {"coins", coins},
        {"moves_left", movesLeft},
        {"frames", runner.frame()},
        {"idles", runner.idles()},
        {"moves", runner.moves()},
    };
    if (json_) {
        Value item = Value::object();
        for (const auto& [key, value] : fields)
            item[key] = value;
        line(Value{{"result", item}});
        return;
    }
    *out_ << "result";
    for (const auto& [key, value] : fields)
        *out_ << ' ' << key << '=' << (value.is_null() ? std::string("none") : plain(value));
    *out_ << '\n';
}

void Printer::hash(const std::string& hash) {
    if (json_)
        line(Value{{"hash", hash}});
    else
        *out_ << "hash " << hash << '\n';
}

} // namespace levelrun
