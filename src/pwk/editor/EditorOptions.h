// The story editor's command line: the game's, and where the editor credential comes from when
// the content server is another one.
#pragma once

#include "pwk/entry/ProgramOptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pwk {

// Filled by parse(): program holds what the game's own parser made of the line, credentialFile
// what the editor adds to it.
struct EditorOptions {
    // Printed on stdout for --help and on stderr below the message of a line that failed to parse.
    // It is plain text, so a new option has to be added here by hand.
    static constexpr const char* USAGE =
        "usage: storyeditor [--server URL [--credential-file FILE]] [--settings FILE] [--headless]\n"
        "                   [--exit-on-ready] [--screenshot FILE] [--scale F] [--verbose] [--help]\n"
        "  --server URL            the server; without it the stand-in runs in this process with a\n"
        "                          one-time editor credential\n"
        "  --credential-file FILE  the editor credential for --server, in a file only its owner can\n"
        "                          read; without it the credential is asked on the terminal\n"
        "  --settings FILE         the settings file (default: settings.json in the game's config folder)\n"
        "  --headless              no window on the screen (SDL's offscreen driver)\n"
        "  --exit-on-ready         exit 0 once the editor is ready\n"
        "  --screenshot FILE       once ready and still, write the screen to FILE (PNG) and exit 0\n"
        "  --scale F               the window at F times 1620 x 960, smaller if the screen is\n"
        "  --verbose               the log on stderr as it is written\n";

    // Handed on to GameProgram; whether its server is set also decides where the credential comes
    // from.
    ProgramOptions program;
    // Empty means the credential is asked on the terminal if there is a server; parse() refuses a
    // file without one.
    std::optional<std::filesystem::path> credentialFile;

    // Throws std::invalid_argument naming what is wrong.
    static EditorOptions parse(const std::vector<std::string>& arguments);
};

} // namespace pwk
