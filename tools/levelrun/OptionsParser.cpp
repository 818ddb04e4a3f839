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
           "  --print ITEM        board, doc or events; repeatable\n"
           "  --json              one JSON object per printed item\n"
           "  --check-roundtrip   read, write, re-read and compare the level\n"
           "exit codes: 0 done, 3 invalid document, 4 stuck, 5 round-trip mismatch, 64 bad command line,\n"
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
    fail("--print takes board, doc or events, got \"" + text + "\"");
}

} // namespace levelrun
