#include "storyrun/Cli.h"

#include "storyrun/ExitCodes.h"
#include "storyrun/PathCommand.h"

namespace storyrun {

std::string Cli::usage() {
    return "usage: storyrun COMMAND ...\n"
           "  storyrun path CHAPTER.json [--check-roundtrip]\n"
           "      the chapter's paragraphs in order with their distance, tasks and links, then its heads\n"
           "      and tails; --check-roundtrip also writes the chapter, reads it back and compares\n"
           "exit codes: 0 fine, 3 invalid document, 5 round-trip mismatch, 64 usage\n";
}

int Cli::run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage();
        return ExitCodes::USAGE;
    }
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << usage();
        return ExitCodes::OK;
    }
    if (command == "path")
        return PathCommand::run(rest, out, err);
    err << "storyrun: unknown command \"" << command << "\"\n" << usage();
    return ExitCodes::USAGE;
}

} // namespace storyrun
