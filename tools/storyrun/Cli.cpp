/*
 * Picks a subcommand by the first argument, passes it the remaining ones with the two output
 * streams, and returns its result as the exit code. It also holds what the subcommands can share:
 * the usage text and a reader for arguments made up of one document and one switch. It keeps no
 * state between calls.
 */
#include "storyrun/Cli.h"

#include "storyrun/ExitCodes.h"
#include "storyrun/PathCommand.h"
#include "storyrun/PlayCommand.h"
#include "storyrun/ProgressCommand.h"
#include "storyrun/RewardsCommand.h"
#include "storyrun/ShotCommand.h"
#include "storyrun/TasksCommand.h"
#include "storyrun/ZoneCommand.h"

namespace storyrun {

// Written by hand beside the branches in run, so a new subcommand or option has to be added in
// both places. The text ends with a line break, and callers add none.
std::string Cli::usage() {
    return "usage: storyrun COMMAND ...\n"
           "  storyrun path CHAPTER.json [--check-roundtrip]\n"
           "      the chapter's paragraphs in order with their distance, tasks and links, then its heads\n"
           "      and tails; --check-roundtrip also writes the chapter, reads it back and compares\n"
           "  storyrun play [--content DIR] [--record JSON] [--paragraph ID] [--taps auto|none] [--skip-at N]\n"
           "               [--print steps|events|states] [--shot-at S --out FILE]\n"
           "      the story played on as at start-up, or one paragraph, on the manual clock: each step's start\n"
           "      and end, the analytics events and the player's log lines, the zone's states at the end, and\n"
           "      a moment drawn offscreen into a PNG\n"
           "  storyrun progress [--content DIR] [--record JSON] [--end ID...] [--skip-levels] [--print states]\n"
           "      a new member's progress as the start-up restores it from the record {\"chapter\", \"tasks\"},\n"
           "      after finishing each paragraph of --end: the open paragraphs and the record written back;\n"
           "      --print states adds the paragraphs replayed and the zone's entity states\n"
           "  storyrun rewards [--content DIR] [--wins N] [--record JSON]\n"
           "      a member's task reward (the record as \"tasksReward\" holds it, else a new member's) over N\n"
           "      wins: the reward after each, the packs paid and the next reward whenever one completes\n"
           "  storyrun tasks CHAPTER.json\n"
           "      the chapter's task table\n"
           "  storyrun zone ZONE.json [--assets ASSETS.json] [--atlas]\n"
           "      the entities the zone document builds, or with --atlas its atlas list; warnings on stderr,\n"
           "      with --assets also each file that the asset table (\"track/assets\") does not list\n"
           "  storyrun shot [--content DIR] --zone ID[,ID] --out FILE [--size WxH] [--editor] [--select ID,...] "
           "[--dump]\n"
           "      the zones between their cloud edges drawn offscreen into a PNG (1080x1920 by default), at the\n"
           "      first zone's start; --editor builds the view in editor mode, --select selects entities as the\n"
           "      track editor does, --dump prints the content size, zones, edges, scale limits and overlays\n"
           "exit codes: 0 fine, 3 invalid document or a failed load, 5 round-trip mismatch, 64 usage\n";
}

// The input stream has no name because no subcommand receives it.
int Cli::run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    // Tested first, since front() on an empty vector is undefined.
    if (args.empty()) {
        err << usage();
        return ExitCodes::USAGE;
    }
    const std::string& command = args.front();
    // The subcommands see only what follows their name: "path a.json --check-roundtrip" leaves two
    // arguments for PathCommand.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help that was asked for goes to out with code 0; the same text after a mistake goes to err
    // with code 64.
    if (command == "--help" || command == "-h" || command == "help") {
        out << usage();
        return ExitCodes::OK;
    }
    if (command == "path")
        return PathCommand::run(rest, out, err);
    if (command == "play")
        return PlayCommand::run(rest, out, err);
    if (command == "progress")
        return ProgressCommand::run(rest, out, err);
    if (command == "rewards")
        return RewardsCommand::run(rest, out, err);
    if (command == "shot")
        return ShotCommand::run(rest, out, err);
    if (command == "tasks")
        return TasksCommand::run(rest, out, err);
    if (command == "zone")
        return ZoneCommand::run(rest, out, err);
    err << "storyrun: unknown command \"" << command << "\"\n" << usage();
    return ExitCodes::USAGE;
}

// Reads the arguments in one pass, so the switch may stand before or after the document. switchOn
// is reset at the start, but file is written only when a document is found. After a USAGE result
// either may already have been set, so callers should use them only after OK.
int Cli::documentAndSwitch(const std::vector<std::string>& args, const std::string& command,
                           const std::string& switchName, const std::string& what, std::string& file, bool& switchOn,
                           std::ostream& err) {
    bool haveFile = false;
    switchOn = false;
    for (const std::string& arg : args) {
        // Compared before the test for a dash, which would otherwise reject the switch. Giving it
        // twice is the same as giving it once.
        if (arg == switchName) {
            switchOn = true;
        } else if (!arg.empty() && arg.front() != '-' && !haveFile) {
            file = arg;
            haveFile = true;
        } else {
            // Reached by an unknown option, an empty argument or a second document: "a.json
            // b.json" stops at b.json.
            err << "storyrun: " << command << ": unexpected argument \"" << arg << "\"\n" << usage();
            return ExitCodes::USAGE;
        }
    }
    // The case of no arguments at all, or of the switch alone.
    if (!haveFile) {
        err << "storyrun: " << command << ": no " << what << " document given\n" << usage();
        return ExitCodes::USAGE;
    }
    return ExitCodes::OK;
}

} // namespace storyrun
