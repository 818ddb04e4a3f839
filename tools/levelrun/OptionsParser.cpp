/*
 * Turns the command line into Options and throws std::invalid_argument at the first thing it
 * cannot accept. The loop in run() walks the arguments with the member index at_, which value()
 * also advances when an option takes the next argument as its value. Small parsers then check the
 * text of each value. Rules that involve several options are checked after the loop, so the order
 * in which options are given does not matter to them. tokenText goes the other way and writes a
 * move token in the form moveToken reads.
 */
#include "levelrun/OptionsParser.h"

#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/model/player/Booster.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace levelrun {

namespace {

// Being noreturn lets a function that yields a value end in this call, as printItem does.
[[noreturn]] void fail(const std::string& message) {
    throw std::invalid_argument(message);
}

} // namespace

namespace {

// A cell coordinate: a whole number from 0 that fits an int.
bool coordinate(std::string_view text, int& out) {
    // Reaching the end of the text is required because from_chars stops quietly at the first
    // character it can't use: "3a" would otherwise count as 3. A minus sign does parse for an int,
    // so "-1" is turned down by the last test, with out already overwritten.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= 0;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result has at least one element. The pieces are views into the given text, which must
// outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto at = text.find(separator);
        // For the last piece at is npos, and substr then takes all that is left.
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return out;
        text.remove_prefix(at + 1);
    }
}

} // namespace

const char* OptionsParser::usage() {
    // Static, so the pointer returned below stays valid after the call.
    static const std::string text =
        std::string("usage: levelrun LEVEL.json|- [options]\n"
                    "  --seed N            the rules' random stream (default 1)\n"
                    "  --difficulty D      the game's difficulty, -1 to 1 (default 0)\n"
                    "  --editor            build the level as the editor does\n"
                    "  --no-play           build only\n"
                    "  --dt S              frame length in seconds (default 1/60)\n"
                    "  --frames N          play exactly N frames instead of until the board rests\n"
                    "  --max-frames N      frames allowed for the board to rest (default 200000)\n"
                    "  --moves \"T;T;...\"   x,y,left|right|up|down (a drag), tap:x,y, booster:TYPE[@x,y], wait,\n"
                    "                      frames:N\n"
                    "  --no-wait           send each move without waiting for the board to rest\n"
                    "  --auto N            play N moves from the move search\n"
                    "  --pick best|random  which move --auto plays (default best)\n"
                    "  --boosters T:Q,...  the player's boosters: type and count\n"
                    "  --select T,...      boosters of --boosters used when the board opens (bomb, duo, flies)\n"
                    "  --continue never|always  whether a failure's continue offer is taken (default never)\n"
                    "  --record FILE       write the moves played with their frames\n"
                    "  --replay FILE       play the moves of a recording at their frames\n"
                    "  --print ITEM        board, doc, events, moves, objectives, result, hash or search (the\n"
                    "                      moves found at each idle); repeatable\n"
                    "  --every-idle        print the board and the objectives asked for at every idle too\n"
                    "  --json              one JSON object per printed item\n"
                    "  --check-roundtrip   read, write, re-read and compare the level\n"
                    "  --view [edition|engine]  play with the board's views of that run (default edition),\n"
                    "                      drawn by the null renderer; --print events adds the waited plays\n"
                    "                      (a won level's final scene is tapped once it waits: view.finalTap)\n"
                    "  --shot-at S         with --view: draw the frame at run time S offscreen (GL) ...\n"
                    "  --out FILE          ... into this PNG\n"
                    "  --shot-scale F      ... at F times the design size (default 0.5)\n"
                    "  --assets DIR        the asset folder of the shot's board art and of the flying boosters'\n"
                    "                      skeletons (default assets)\n"
                    "boards may be at most ") +
        std::to_string(match3::CLevelBuilder::MAX_BOARD_SIDE) + " x " +
        std::to_string(match3::CLevelBuilder::MAX_BOARD_SIDE) +
        " cells\n"
        "exit codes: 0 done, 1 failed, 2 quit or the moves ran out before the level was decided,\n"
        "            3 invalid document or a board beyond the limit, 4 stuck, 5 round-trip mismatch,\n"
        "            64 bad command line, 70 an error inside the engine, 74 the recording could not be\n"
        "            written\n";
    return text.c_str();
}

Options OptionsParser::parse(const std::vector<std::string>& args) {
    return OptionsParser(args).run();
}

Options OptionsParser::run() {
    Options options;
    bool haveLevel = false;
    for (at_ = 0; at_ < args_.size(); ++at_) {
        const std::string& arg = args_[at_];
        // Anything that is not "--" plus at least one character lands here. A bare "--" or a
        // single-dash word like "-x" is refused as an unknown option, while "-" alone passes as
        // the level.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            // "-" (standard input) and plain paths are the level.
            if (arg.size() > 1 && arg[0] == '-')
                fail("unknown option " + arg);
            if (haveLevel)
                fail("only one level may be given, got " + options.level + " and " + arg);
            options.level = arg;
            haveLevel = true;
            continue;
        }
        std::string name = arg.substr(2);
        // Cleared for each option, or the value of an earlier "--name=value" would be taken by the
        // next option.
        inlineValue_.reset();
        // Only the first "=" separates, so "--record=a=b" has the name "record" and the value
        // "a=b". The value must be copied before the name is cut short.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue_ = name.substr(eq + 1);
            name.resize(eq);
        }
        // Refuses "--json=1". A flag doesn't consume the argument after it, so a word that follows
        // one is read on its own, normally as the level.
        const auto flag = [&](bool& target) {
            if (inlineValue_)
                fail("--" + name + " takes no value");
            target = true;
        };
        // The option is stored inverted in play, so flag() gets this throwaway target and is
        // called just for its check on an inline value.
        bool noPlay = false;
        if (name == "seed") {
            options.seed = count(name, value(name));
        } else if (name == "difficulty") {
            options.difficulty = number(name, value(name));
        } else if (name == "editor") {
            flag(options.editor);
        } else if (name == "no-play") {
            flag(noPlay);
            options.play = false;
        } else if (name == "dt") {
            // The text is kept for the message, which quotes what was typed and not the parsed
            // number.
            const std::string text = value(name);
            options.dt = number(name, text);
            // A length so short that its rate is infinite would put every frame at time 0.
            if (!(options.dt > 0) || !std::isfinite(1.0 / options.dt))
                fail("--dt must be above 0, got \"" + text + "\"");
        } else if (name == "frames") {
            options.frames = count(name, value(name));
        } else if (name == "max-frames") {
            options.maxFrames = count(name, value(name));
        } else if (name == "moves") {
            // A repeated option normally replaces its earlier value, and --moves does so too: the
            // lists are not joined. The list is not empty here, since moveTokens throws on an
            // empty token.
            options.moves = moveTokens(value(name));
            options.movesGiven = true;
        } else if (name == "no-wait") {
            flag(options.noWait);
        } else if (name == "auto") {
            options.autoMoves = count(name, value(name));
        } else if (name == "pick") {
            const std::string text = value(name);
            if (text == "best")
                options.pick = Options::Pick::Best;
            else if (text == "random")
                options.pick = Options::Pick::Random;
            else
                fail("--pick takes best or random, got \"" + text + "\"");
        } else if (name == "boosters") {
            options.boosters = boosterCounts(value(name));
        } else if (name == "select") {
            // Held in a named string because split returns views into it; a temporary could be
            // gone while the loop still reads them.
            const std::string text = value(name);
            // Types are appended, so several --select options add up. A trailing comma, as in
            // "bomb,", yields an empty key, which the ownership check after the loop refuses
            // because --boosters accepts no empty type.
            for (std::string_view type : split(text, ','))
                options.select.emplace_back(type);
        } else if (name == "continue") {
            const std::string text = value(name);
            if (text == "never")
                options.continueOffer = Options::Continue::Never;
            else if (text == "always")
                options.continueOffer = Options::Continue::Always;
            else
                fail("--continue takes never or always, got \"" + text + "\"");
        } else if (name == "record") {
            options.record = path(name, value(name));
        } else if (name == "replay") {
            options.replay = path(name, value(name));
        } else if (name == "print") {
            const Options::Print item = printItem(value(name));
            // A repeated item keeps its first place: doc, board, doc prints doc and then board.
            if (!options.wants(item))
                options.prints.push_back(item);
        } else if (name == "every-idle") {
            flag(options.everyIdle);
        } else if (name == "json") {
            flag(options.json);
        } else if (name == "view") {
            // The kind is optional: a following plain word names it.
            std::string kind = "edition";
            // An inline kind is taken as given and checked below. The next argument is consumed
            // only when it is exactly one of the two kinds, so in "--view level.json" the file is
            // still read as the level.
            if (inlineValue_)
                kind = *inlineValue_;
            else if (at_ + 1 < args_.size() && (args_[at_ + 1] == "edition" || args_[at_ + 1] == "engine"))
                kind = args_[++at_];
            if (kind == "edition")
                options.view = Options::View::Edition;
            else if (kind == "engine")
                options.view = Options::View::Engine;
            else
                fail("--view takes edition or engine, got \"" + kind + "\"");
        } else if (name == "shot-at") {
            const std::string text = value(name);
            options.shotAt = number(name, text);
            // Zero is allowed and asks for the very start of the run.
            if (!(*options.shotAt >= 0) || !std::isfinite(*options.shotAt))
                fail("--shot-at must be a time from 0, got \"" + text + "\"");
        } else if (name == "out") {
            options.out = path(name, value(name));
        } else if (name == "shot-scale") {
            const std::string text = value(name);
            options.shotScale = number(name, text);
            // Written as a negated comparison, which would also catch a NaN; the upper bound of 4
            // is itself allowed.
            if (!(options.shotScale > 0) || options.shotScale > 4)
                fail("--shot-scale must be above 0 and at most 4, got \"" + text + "\"");
        } else if (name == "assets") {
            options.assets = path(name, value(name));
        } else if (name == "check-roundtrip") {
            flag(options.checkRoundTrip);
        } else if (name == "help") {
            flag(options.help);
        } else {
            fail("unknown option --" + name);
        }
    }
    // --help lifts only the need for a level; the combination checks below still apply.
    if (!haveLevel && !options.help)
        fail("no level given");
    if (options.shotAt && options.view == Options::View::None)
        fail("--shot-at needs --view");
    // Fails when just one of the two is present. path() refuses an empty name, so an empty out
    // means that --out was not given; the test on replay below relies on the same rule.
    if (options.shotAt.has_value() != !options.out.empty())
        fail("--shot-at and --out go together");
    if (options.movesGiven && options.autoMoves)
        fail("--moves and --auto cannot be given together");
    // A recording brings its own moves, so the three sources of moves exclude each other.
    if (!options.replay.empty() && (options.movesGiven || options.autoMoves))
        fail("--replay cannot be given with --moves or --auto");
    if (options.everyIdle && !options.wants(Options::Print::Board) && !options.wants(Options::Print::Objectives))
        fail("--every-idle needs --print board or --print objectives");
    for (const std::string& type : options.select) {
        // Only the type is compared, so "bomb:0" in --boosters is enough for "bomb" to be
        // selected.
        const bool owned = std::any_of(options.boosters.begin(), options.boosters.end(),
                                       [&](const auto& entry) { return entry.first == type; });
        if (!owned)
            fail("--select: \"" + type + "\" is not among --boosters");
        // The result is dereferenced without a null test because each type reaching this point is
        // also in --boosters, where boosterCounts has already refused types createBooster gives
        // nothing for. Keep this after the ownership check.
        if (!match3::CBoosters::createBooster(type)->isBeforeGame())
            fail("--select: " + type + " is not used before the level");
    }
    return options;
}

// Gives the text after "=" if there was one, else consumes the next argument by advancing at_.
// Call it once per option, as a second call could swallow another argument.
std::string OptionsParser::value(std::string_view name) {
    if (inlineValue_)
        return *inlineValue_;
    if (at_ + 1 >= args_.size())
        fail("--" + std::string(name) + " needs a value");
    // Taken whatever it begins with, which is what lets "--difficulty -0.5" through.
    return args_[++at_];
}

// from_chars accepts no sign for an unsigned type, so "-1" and "+1" fail, as do leading blanks.
// "12x" stops short of the end, and a number beyond 64 bits comes back with an error code instead
// of wrapping round.
std::uint64_t OptionsParser::count(std::string_view name, const std::string& text) {
    std::uint64_t out = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (text.empty() || ec != std::errc() || ptr != end)
        fail("--" + std::string(name) + " must be a whole number from 0, got \"" + text + "\"");
    return out;
}

// from_chars ignores the locale, so the decimal sign is a point on every machine. It also
// understands "inf" and "nan", which is why the result must be checked for being finite.
double OptionsParser::number(std::string_view name, const std::string& text) {
    double out = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(out))
        fail("--" + std::string(name) + " must be a number, got \"" + text + "\"");
    return out;
}

Options::Print OptionsParser::printItem(const std::string& text) {
    if (text == "board")
        return Options::Print::Board;
    if (text == "doc")
        return Options::Print::Doc;
    if (text == "events")
        return Options::Print::Events;
    if (text == "moves")
        return Options::Print::Moves;
    if (text == "objectives")
        return Options::Print::Objectives;
    if (text == "result")
        return Options::Print::Result;
    if (text == "hash")
        return Options::Print::Hash;
    if (text == "search")
        return Options::Print::Search;
    // The last statement needs no return after it because fail() does not come back.
    fail("--print takes board, doc, events, moves, objectives, result, hash or search, got \"" + text + "\"");
}

// Only emptiness is tested, which catches "--out="; whether the file can be opened is not looked
// at here.
std::string OptionsParser::path(std::string_view name, const std::string& text) {
    if (text.empty())
        fail("--" + std::string(name) + " needs a file");
    return text;
}

// Reads "bomb:3,duo:1" into the pairs bomb, 3 and duo, 1, keeping the order given. One bad entry
// rejects the whole list.
std::vector<std::pair<std::string, std::uint32_t>> OptionsParser::boosterCounts(const std::string& text) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    for (std::string_view entry : split(text, ',')) {
        const auto colon = entry.find(':');
        std::uint32_t quantity = 0;
        // Without a colon, npos + 1 would wrap to 0 and make the whole entry the number, so such
        // an entry gets an empty view instead.
        const std::string_view number = colon == std::string_view::npos ? std::string_view() : entry.substr(colon + 1);
        const char* end = number.data() + number.size();
        const auto [ptr, ec] = std::from_chars(number.data(), end, quantity);
        // Refuses ":3" (no type), "bomb" (no colon), "bomb:" (no number), "bomb:3x" (trailing
        // text) and a quantity above 4294967295, which doesn't fit 32 bits. A quantity of 0
        // passes.
        if (colon == 0 || colon == std::string_view::npos || number.empty() || ec != std::errc() || ptr != end)
            fail("--boosters: bad entry \"" + std::string(entry) + "\" (TYPE:QUANTITY)");
        const std::string type(entry.substr(0, colon));
        if (!match3::CBoosters::createBooster(type))
            fail("--boosters: unknown booster \"" + type + "\"");
        // Comparing with the entries read so far keeps each type unique, so a count is refused
        // rather than summed or overwritten.
        for (const auto& known : out)
            if (known.first == type)
                fail("--boosters: " + type + " is given twice");
        out.emplace_back(type, quantity);
    }
    return out;
}

// Tokens keep their order. Only spaces at the ends are dropped; one inside a token, as in "3,
// 4,up", stays and makes the coordinate fail.
std::vector<MoveToken> OptionsParser::moveTokens(const std::string& text) {
    std::vector<MoveToken> out;
    for (std::string_view token : split(text, ';')) {
        // Blanks around a token are for the reader.
        while (!token.empty() && token.front() == ' ')
            token.remove_prefix(1);
        while (!token.empty() && token.back() == ' ')
            token.remove_suffix(1);
        // Also reached through a trailing ";", since split keeps the empty piece after it.
        if (token.empty())
            fail("--moves has an empty token in \"" + text + "\"");
        out.push_back(moveToken(std::string(token)));
    }
    return out;
}

// Tries the word and the prefixed forms first and treats whatever remains as a drag, so a new form
// has to be tested before the split at the end. A mistyped prefix is therefore reported as a bad
// token by the drag's checks.
MoveToken OptionsParser::moveToken(const std::string& text) {
    MoveToken token;
    // Declared to return a token, though it always throws, so that callers can write "return
    // bad()".
    const auto bad = [&]() -> MoveToken {
        fail("--moves: bad token \"" + text +
             "\" (x,y,left|right|up|down, tap:x,y, booster:TYPE[@x,y], wait or frames:N)");
    };
    // A fresh token is already a Wait.
    if (text == "wait")
        return token;
    const std::string_view view(text);
    // substr shortens its count to the text's length, so comparing prefixes works on shorter texts
    // too.
    if (view.substr(0, 7) == "frames:") {
        token.kind = MoveToken::Kind::Frames;
        const std::string_view number = view.substr(7);
        const char* end = number.data() + number.size();
        const auto [ptr, ec] = std::from_chars(number.data(), end, token.frames);
        if (number.empty() || ec != std::errc() || ptr != end)
            return bad();
        return token;
    }
    if (view.substr(0, 8) == "booster:") {
        token.kind = MoveToken::Kind::Booster;
        const std::string_view rest = view.substr(8);
        const auto at = rest.find('@');
        // Without "@" the position is npos and the whole rest is the type. "booster:bomb@2,5"
        // gives the type "bomb", x 2, y 5 and aimed set.
        token.booster = std::string(rest.substr(0, at));
        if (token.booster.empty())
            return bad();
        if (!match3::CBoosters::createBooster(token.booster))
            fail("--moves: unknown booster \"" + token.booster + "\" in \"" + text + "\"");
        if (at != std::string_view::npos) {
            const auto parts = split(rest.substr(at + 1), ',');
            // "booster:bomb@" fails here, because splitting the empty text after "@" gives one
            // piece, not two.
            if (parts.size() != 2 || !coordinate(parts[0], token.x) || !coordinate(parts[1], token.y))
                return bad();
            // Set only once both coordinates have been read; an unaimed token keeps x and y at 0,
            // which alone would look like the corner cell.
            token.aimed = true;
        }
        return token;
    }
    if (view.substr(0, 4) == "tap:") {
        token.kind = MoveToken::Kind::Tap;
        const auto parts = split(view.substr(4), ',');
        if (parts.size() != 2 || !coordinate(parts[0], token.x) || !coordinate(parts[1], token.y))
            return bad();
        return token;
    }
    const auto parts = split(view, ',');
    token.kind = MoveToken::Kind::Drag;
    // The size test must come first, as the coordinates index into parts. "3,4,up" passes with x 3
    // and y 4.
    if (parts.size() != 3 || !coordinate(parts[0], token.x) || !coordinate(parts[1], token.y))
        return bad();
    if (parts[2] == "left")
        token.direction = MoveToken::Direction::Left;
    else if (parts[2] == "right")
        token.direction = MoveToken::Direction::Right;
    else if (parts[2] == "up")
        token.direction = MoveToken::Direction::Up;
    else if (parts[2] == "down")
        token.direction = MoveToken::Direction::Down;
    else
        return bad();
    return token;
}

// Writes the form moveToken reads, so the two must change together: a drag from 3,4 upwards
// becomes "3,4,up", and an aimed booster gets its "@x,y" back.
std::string OptionsParser::tokenText(const MoveToken& token) {
    const std::string cell = std::to_string(token.x) + "," + std::to_string(token.y);
    switch (token.kind) {
    case MoveToken::Kind::Wait:
        return "wait";
    case MoveToken::Kind::Frames:
        return "frames:" + std::to_string(token.frames);
    case MoveToken::Kind::Tap:
        return "tap:" + cell;
    case MoveToken::Kind::Booster:
        return "booster:" + token.booster + (token.aimed ? "@" + cell : std::string());
    case MoveToken::Kind::Drag:
        // Leaves the switch for the drag's text below.
        break;
    }
    // Indexed by the enum's value, so the order must match the declaration of
    // MoveToken::Direction: Up is 2 and picks "up".
    static constexpr const char* DIRECTIONS[] = {"left", "right", "up", "down"};
    return cell + "," + DIRECTIONS[static_cast<int>(token.direction)];
}

} // namespace levelrun
