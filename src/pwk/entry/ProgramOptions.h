// The game program's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pwk {

// The defaults are what a start without arguments gets. Parsing fills the fields independently, so
// no option switches another one on.
struct ProgramOptions {
    static constexpr const char* USAGE =
        "usage: game [--settings FILE] [--server URL] [--headless] [--exit-on-ready] [--screenshot FILE]\n"
        "            [--scale F] [--verbose] [--help]\n"
        "  --settings FILE    the settings file (default: settings.json in the game's config folder)\n"
        "  --server URL       the game server; without it the stand-in runs in this process\n"
        "  --headless         no window on the screen (SDL's offscreen driver)\n"
        "  --exit-on-ready    exit 0 once the game is ready; a failed start prints its error and exits 1\n"
        "  --screenshot FILE  once ready and still, write the screen to FILE (PNG) and exit 0\n"
        "  --scale F          the window at F times 540 x 960, smaller if the screen is\n"
        "  --verbose          the game's log on stderr as it is written\n";

    // Unset means the option was not given, which leaves the choice of defaultSettingsFile() to
    // the user of these options.
    std::optional<std::filesystem::path> settings;
    // Kept as typed: parse does not check that it is an address.
    std::optional<std::string> server;
    bool headless = false;
    bool exitOnReady = false;
    std::optional<std::filesystem::path> screenshot;
    // parse admits 0.1 to 4, both included; 0.5 asks for a window of 270 x 480.
    double scale = 1;
    bool verbose = false;
    // Only a flag here: main prints USAGE and returns 0 before it builds the game program.
    bool help = false;

    // Throws std::invalid_argument naming what is wrong.
    static ProgramOptions parse(const std::vector<std::string>& arguments);
    // The settings file used without --settings: $XDG_CONFIG_HOME (else ~/.config) /orvane/settings.json.
    static std::filesystem::path defaultSettingsFile();
};

} // namespace pwk
