/*
 * Runs one level from the command line to the exit code. The options, the level text and the
 * recording are read first; then the runner builds the level and plays it, and after that the
 * requested items are printed and the recording and picture files written. code carries the
 * outcome of playing to the end, while unusable input and failed writes return at once with codes
 * of their own.
 */
#include "levelrun/Cli.h"

#include "levelrun/ExitCodes.h"
#include "levelrun/OptionsParser.h"
#include "levelrun/Printer.h"
#include "levelrun/Recording.h"
#include "levelrun/Runner.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/LevelResult.h"
#include "runtime/display/BitmapCodec.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace levelrun {

using orvane::Value;

namespace {

// Error texts are printed on one line whatever they hold.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::optional<std::string> readAll(std::istream& in) {
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return text;
}

// Writes the error message itself, so the caller only has to return when the result is empty.
std::optional<std::string> readLevel(const std::string& level, std::istream& in, std::ostream& err) {
    if (level == "-") {
        auto text = readAll(in);
        if (!text)
            err << "levelrun: cannot read standard input\n";
        return text;
    }
    std::ifstream file(level, std::ios::binary);
    std::optional<std::string> text;
    if (file.is_open())
        text = readAll(file);
    if (!text)
        err << "levelrun: cannot read " << level << ": " << std::strerror(errno) << '\n';
    return text;
}

// Copying, comparing and writing a JSON value recurse once per level of nesting; no level
// document comes near this depth, and a hostile one must not run the program out of stack.
constexpr int MAX_DEPTH = 256;

Value parseDocument(const std::string& text) {
    // The callback runs during parsing, so a document that nests too deep is given up before its
    // inner levels are built. The outermost object or array starts at depth 0: 256 nested levels
    // pass and the 257th throws. Returning true keeps the value.
    return Value::parse(text, [](int depth, Value::parse_event_t event, Value&) {
        if (depth >= MAX_DEPTH &&
            (event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start))
            throw std::invalid_argument("the document nests deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return true;
    });
}

} // namespace

int Cli::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = OptionsParser::parse(args);
    } catch (const std::invalid_argument& e) {
        err << "levelrun: " << oneLine(e.what()) << '\n' << OptionsParser::usage();
        return ExitCodes::USAGE;
    }
    // Help needs no level, so this comes before any input is read.
    if (options.help) {
        out << OptionsParser::usage();
        return ExitCodes::OK;
    }
    const std::optional<std::string> text = readLevel(options.level, in, err);
    if (!text)
        return ExitCodes::USAGE;

    std::vector<Runner::Recorded> replay;
    if (!options.replay.empty()) {
        std::ifstream file(options.replay, std::ios::binary);
        std::optional<std::string> recording;
        if (file.is_open())
            recording = readAll(file);
        if (!recording) {
            err << "levelrun: cannot read " << options.replay << ": " << std::strerror(errno) << '\n';
            return ExitCodes::USAGE;
        }
        // A recording that cannot be parsed ends the run here, before the level is built. One that
        // parses can still be refused while it is played, which is handled further down.
        try {
            replay = Recording::parse(*recording, options);
        } catch (const std::exception& e) {
            err << "levelrun: --replay " << options.replay << ": " << oneLine(e.what()) << '\n';
            return ExitCodes::USAGE;
        }
    }

    Value document;
    try {
        document = parseDocument(*text);
    } catch (const std::exception& e) {
        // Document errors are printed without the program name in front, unlike the other
        // messages.
        err << oneLine(e.what()) << '\n';
        return ExitCodes::INVALID_DOCUMENT;
    }
    Runner runner(options);
    Printer printer(out, options.json);
    // The handler is set before build, so it is in place for whatever follows. It captures runner,
    // printer and options by reference; they live until the end of this function.
    if (options.everyIdle) {
        runner.onIdle = [&](unsigned idle) {
            printer.idle(idle, runner.frame());
            // Only the board and the objectives are repeated at each idle. The other items, and
            // these two once more, come from the printing loop after play.
            for (const Options::Print item : options.prints) {
                if (item == Options::Print::Board)
                    printer.board(*runner.game().grid);
                else if (item == Options::Print::Objectives)
                    printer.objectives(runner.game());
            }
        };
    }
    try {
        runner.build(document);
    } catch (const std::exception& e) {
        // A document that parses but cannot be built into a level gets the same exit code as one
        // that does not parse.
        err << oneLine(e.what()) << '\n';
        return ExitCodes::INVALID_DOCUMENT;
    }
    // This has to come before play, which changes the state that was built from the document.
    if (options.checkRoundTrip) {
        if (const auto difference = runner.checkRoundTrip()) {
            err << oneLine(*difference) << '\n';
            return ExitCodes::ROUND_TRIP_MISMATCH;
        }
    }

    int code = ExitCodes::OK;
    if (options.play) {
        // Moves from any source come first, then frames alone; with neither, the run just waits
        // for the board to come to rest. A start that is neither STUCK nor PLAYING skips all of
        // these and leaves code at OK.
        const Runner::Start start = runner.startPlay();
        if (start == Runner::Start::STUCK) {
            code = ExitCodes::STUCK;
        } else if (start == Runner::Start::PLAYING &&
                   (options.movesGiven || options.autoMoves || !options.replay.empty())) {
            Runner::Play play = Runner::Play::DONE;
            try {
                // A recording takes precedence over automatic moves, and those over the moves
                // given in the options.
                play = !options.replay.empty() ? runner.playRecorded(replay)
                       : options.autoMoves     ? runner.playAuto(*options.autoMoves, options.pick)
                                               : runner.playMoves(options.moves);
            } catch (const std::invalid_argument& e) {
                // Returns before the printing loop, so only what the idle handler has printed so
                // far appears.
                err << "levelrun: --replay " << options.replay << ": " << oneLine(e.what()) << '\n';
                return ExitCodes::USAGE;
            }
            const auto result = runner.result();
            // Play that ends as DONE, without a result or with a quit counts as undecided. A
            // result that is neither a quit nor a failure leaves code at OK.
            if (play == Runner::Play::STUCK)
                code = ExitCodes::STUCK;
            else if (play == Runner::Play::DONE || !result || result->isQuit())
                code = ExitCodes::UNDECIDED;
            else if (result->isFailure())
                code = ExitCodes::FAILURE;
            // --frames with moves plays on after them.
            if (code != ExitCodes::STUCK && options.frames)
                runner.playFrames(*options.frames);
        } else if (start == Runner::Start::PLAYING && options.frames) {
            runner.playFrames(*options.frames);
        } else if (start == Runner::Start::PLAYING && !runner.waitIdle()) {
            code = ExitCodes::STUCK;
        }
    }

    // Playing on to the shot happens before the printing loop, so the items printed below show the
    // state after it.
    if (options.shotAt && code != ExitCodes::STUCK && !runner.playUntilShot())
        code = ExitCodes::STUCK;

    // Items come out in the order they have in options.prints. A stuck run is printed as well,
    // which shows where it hung.
    for (const Options::Print item : options.prints) {
        switch (item) {
        case Options::Print::Board:
            printer.board(*runner.game().grid);
            break;
        case Options::Print::Doc:
            printer.doc(runner.game().toJSON());
            break;
        case Options::Print::Events:
            printer.events(*runner.events());
            break;
        case Options::Print::Moves:
            printer.moves(runner.played());
            break;
        case Options::Print::Objectives:
            printer.objectives(runner.game());
            break;
        case Options::Print::Result:
            printer.result(runner);
            break;
        case Options::Print::Hash:
            printer.hash(runner.hash());
            break;
        case Options::Print::Search:
            printer.events(*runner.search());
            break;
        }
    }
    // Pushes the printed items out before the files are written, so they are not held back when a
    // write fails.
    out.flush();

    if (!options.record.empty()) {
        std::ofstream file(options.record, std::ios::binary | std::ios::trunc);
        if (file.is_open())
            file << Recording::text(options, runner.sent());
        // The flush forces buffered bytes out now, so a full disk is noticed here; left to the
        // destructor, the error would go unreported.
        if (!file.is_open() || !file.flush()) {
            err << "levelrun: cannot write " << options.record << ": " << std::strerror(errno) << '\n';
            return ExitCodes::IO_ERROR;
        }
    }

    // Without a captured shot, as after a stuck run, the output file is not opened and keeps its
    // old content.
    if (options.shotAt && runner.shot()) {
        std::ofstream file(options.out, std::ios::binary | std::ios::trunc);
        const std::vector<std::uint8_t> png = rt::BitmapCodec::encodePng(*runner.shot());
        if (file.is_open())
            file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!file.is_open() || !file.flush()) {
            err << "levelrun: cannot write " << options.out << ": " << std::strerror(errno) << '\n';
            return ExitCodes::IO_ERROR;
        }
    }

    if (code == ExitCodes::STUCK)
        err << "levelrun: stuck: the board did not come to rest within " << options.maxFrames << " frames\n";
    const std::vector<std::string> errors = runner.errors();
    for (const std::string& error : errors)
        err << "levelrun: engine error: " << oneLine(error) << '\n';
    // Engine errors replace only OK and UNDECIDED. A failed or stuck run keeps its own code, and
    // the errors then show only in the error output.
    if (!errors.empty() && (code == ExitCodes::OK || code == ExitCodes::UNDECIDED))
        code = ExitCodes::ENGINE_ERROR;
    return code;
}

} // namespace levelrun
