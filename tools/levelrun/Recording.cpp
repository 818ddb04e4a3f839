/*
 * Converts a run's moves to and from a JSON text that also carries the settings the run depended
 * on. Both directions build those settings with the same helper, so reading can compare them one
 * by one with the current options and refuse a mismatch before it looks at the moves. The moves it
 * returns have frames that never go backwards, as playing them again requires.
 */
#include "levelrun/Recording.h"

#include "levelrun/OptionsParser.h"
#include "orvane/utils/Value.h"

#include <stdexcept>

namespace levelrun {

using orvane::Value;

namespace {

[[noreturn]] void fail(const std::string& reason) {
    throw std::invalid_argument("the recording " + reason);
}

// What else decides how the moves play, in the command line's own spelling.
Value settingsOf(const Options& options) {
    // Entries keep the order of the options: type a twice and b once gives "a:2,b:1". The
    // comparison in parse() is on this text, so the same boosters in another order do not match.
    std::string boosters;
    for (const auto& [type, quantity] : options.boosters)
        boosters += (boosters.empty() ? "" : ",") + type + ":" + std::to_string(quantity);
    std::string select;
    for (const std::string& type : options.select)
        select += (select.empty() ? "" : ",") + type;
    // Each key here is both written and checked, and doubles as the option name in the mismatch
    // message. Adding one makes parse() refuse recordings that lack it, as made with "unknown".
    return {{"seed", options.seed},
            {"difficulty", options.difficulty},
            {"dt", options.dt},
            {"editor", options.editor},
            {"boosters", boosters},
            {"select", select},
            {"continue", options.continueOffer == Options::Continue::Always ? "always" : "never"}};
}

} // namespace

std::string Recording::text(const Options& options, const std::vector<Runner::Recorded>& moves) {
    const Value settings = settingsOf(options);
    // One move a line, for a person reading or editing it.
    std::string out = settings.dump();
    // Drops the closing brace of the settings so that the moves become one more member of the same
    // object; the brace is put back at the end.
    out.pop_back();
    out += ", \"moves\": [";
    for (std::size_t i = 0; i < moves.size(); ++i)
        out +=
            (i == 0 ? "\n " : ",\n ") + Value::array({moves[i].frame, OptionsParser::tokenText(moves[i].token)}).dump();
    out += "\n]}\n";
    return out;
}

std::vector<Runner::Recorded> Recording::parse(const std::string& text, const Options& options) {
    Value document;
    try {
        document = Value::parse(text);
    } catch (const std::exception& e) {
        fail(std::string("is not JSON: ") + e.what());
    }
    if (!document.is_object() || !document.contains("moves") || !document["moves"].is_array())
        fail("has no list of moves");
    const Value settings = settingsOf(options);
    for (const auto& [key, expected] : settings.items()) {
        // A missing key reads as null, which equals none of the settings and so is refused too.
        const Value& made = document.value(key, Value());
        if (made != expected)
            fail("was made with --" + key + " " +
                 (made.is_null()     ? std::string("unknown")
                  : made.is_string() ? made.get<std::string>()
                                     : made.dump()));
    }
    std::vector<Runner::Recorded> out;
    for (const Value& entry : document["moves"]) {
        // The shape is tested before the elements are read. An unsigned frame rules out negative
        // and fractional numbers, such as -3 or 1.5.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_unsigned() || !entry[1].is_string())
            fail("has a move that is not [frame, token]: " + entry.dump());
        const std::string token = entry[1].get<std::string>();
        Runner::Recorded move{entry[0].get<std::uint64_t>(), OptionsParser::moveToken(token)};
        // Replay hands each token straight to dispatch(), where anything but a booster or a tap is
        // sent as a drag, so tokens that only pass time must be stopped here.
        if (move.token.kind == MoveToken::Kind::Wait || move.token.kind == MoveToken::Kind::Frames)
            fail("has a move that is not a drag, tap or booster: " + token);
        // Equal frames are allowed, as several moves may be sent in one frame. Going back is not,
        // since the loop only steps forward.
        if (!out.empty() && move.frame < out.back().frame)
            fail("goes back in frames at " + token);
        out.push_back(std::move(move));
    }
    return out;
}

} // namespace levelrun
