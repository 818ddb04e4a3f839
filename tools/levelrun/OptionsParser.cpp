#include "levelrun/OptionsParser.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace levelrun {

namespace {

[[noreturn]] void fail(const std::string& message) {
    throw std::invalid_argument(message);
}

} // namespace

const char* OptionsParser::usage() {
    return "usage: levelrun LEVEL.json|- [options]\n"
           "  --seed N            the rules' random stream (default 1)\n"
           "  --difficulty D      the game's difficulty, -1 to 1 (default 0)\n"
           "  --editor            build the level as the editor does\n"
           "  --no-play           build only\n"
           "  --dt S              frame length in seconds (default 1/60)\n"
           "  --frames N          play exactly N frames instead of until the board rests\n"
           "  --max-frames N      frames allowed for the board to rest (default 200000)\n"
           "  --moves \"T;T;...\"   x,y,left|right|up|down (a drag), tap:x,y, wait, frames:N\n"
           "  --no-wait           send each move without waiting for the board to rest\n"
           "  --auto N            play N moves from the move search\n"
           "  --pick best|random  which move --auto plays (default best)\n"
           "  --print ITEM        board, doc, events or moves; repeatable\n"
           "  --json              one JSON object per printed item\n"
           "  --check-roundtrip   read, write, re-read and compare the level\n"
           "exit codes: 0 done, 1 failed, 2 quit or the moves ran out before the level was decided,\n"
           "            3 invalid document, 4 stuck, 5 round-trip mismatch, 64 bad command line,\n"
           "            70 an error inside the engine\n";
}

Options OptionsParser::parse(const std::vector<std::string>& args) {
    return OptionsParser(args).run();
}

Options OptionsParser::run() {
    Options options;
    bool haveLevel = false;
    for (at_ = 0; at_ < args_.size(); ++at_) {
        const std::string& arg = args_[at_];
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
        inlineValue_.reset();
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue_ = name.substr(eq + 1);
            name.resize(eq);
        }
        const auto flag = [&](bool& target) {
            if (inlineValue_)
                fail("--" + name + " takes no value");
            target = true;
        };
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
        } else if (name == "print") {
            const Options::Print item = printItem(value(name));
            if (!options.wants(item))
                options.prints.push_back(item);
        } else if (name == "json") {
            flag(options.json);
        } else if (name == "check-roundtrip") {
            flag(options.checkRoundTrip);
        } else if (name == "help") {
            flag(options.help);
        } else {
            fail("unknown option --" + name);
        }
    }
    if (!haveLevel && !options.help)
        fail("no level given");
    if (options.movesGiven && options.autoMoves)
        fail("--moves and --auto cannot be given together");
    return options;
}

std::string OptionsParser::value(std::string_view name) {
    if (inlineValue_)
        return *inlineValue_;
    if (at_ + 1 >= args_.size())
        fail("--" + std::string(name) + " needs a value");
    return args_[++at_];
}

std::uint64_t OptionsParser::count(std::string_view name, const std::string& text) {
    std::uint64_t out = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (text.empty() || ec != std::errc() || ptr != end)
        fail("--" + std::string(name) + " must be a whole number from 0, got \"" + text + "\"");
    return out;
}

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
    fail("--print takes board, doc, events or moves, got \"" + text + "\"");
}

namespace {

// A cell coordinate: a whole number from 0 that fits an int.
bool coordinate(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= 0;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto at = text.find(separator);
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return out;
        text.remove_prefix(at + 1);
    }
}

} // namespace

std::vector<MoveToken> OptionsParser::moveTokens(const std::string& text) {
    std::vector<MoveToken> out;
    for (std::string_view token : split(text, ';')) {
        // Blanks around a token are for the reader.
        while (!token.empty() && token.front() == ' ')
            token.remove_prefix(1);
        while (!token.empty() && token.back() == ' ')
            token.remove_suffix(1);
        if (token.empty())
            fail("--moves has an empty token in \"" + text + "\"");
        out.push_back(moveToken(std::string(token)));
    }
    return out;
}

MoveToken OptionsParser::moveToken(const std::string& text) {
    MoveToken token;
    const auto bad = [&]() -> MoveToken {
        fail("--moves: bad token \"" + text + "\" (x,y,left|right|up|down, tap:x,y, wait or frames:N)");
    };
    if (text == "wait")
        return token;
    const std::string_view view(text);
    if (view.substr(0, 7) == "frames:") {
        token.kind = MoveToken::Kind::Frames;
        const std::string_view number = view.substr(7);
        const char* end = number.data() + number.size();
        const auto [ptr, ec] = std::from_chars(number.data(), end, token.frames);
        if (number.empty() || ec != std::errc() || ptr != end)
            return bad();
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

} // namespace levelrun
