/*
 * Reads the arguments from left to right into a ProgramOptions, and works out the default settings
 * path from the environment. An option given twice keeps its last value. Parsing goes on after
 * --help, so a bad argument behind it still throws.
 */
#include "pwk/entry/ProgramOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace pwk {

ProgramOptions ProgramOptions::parse(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Moves the loop index on, so the value is not read again as an option. It is taken as it
        // stands: "--server --headless" makes "--headless" the server and leaves the headless flag
        // false.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(arg + " needs a value");
            return arguments[++i];
        };
        if (arg == "--settings")
            options.settings = value();
        else if (arg == "--server")
            options.server = value();
        else if (arg == "--headless")
            options.headless = true;
        else if (arg == "--exit-on-ready")
            options.exitOnReady = true;
        else if (arg == "--screenshot")
            options.screenshot = value();
        else if (arg == "--scale") {
            const std::string& text = value();
            double scale = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
            // from_chars stops at the first character that does not fit, so "2x" is refused by the
            // end check. "nan" does parse and would slip past both comparisons, hence isfinite.
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(scale) || scale < 0.1 ||
                scale > 4)
                throw std::invalid_argument("--scale: a number from 0.1 to 4");
            options.scale = scale;
        } else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else
            throw std::invalid_argument("unknown argument " + arg);
    }
    return options;
}

std::filesystem::path ProgramOptions::defaultSettingsFile() {
    std::filesystem::path base;
    // Only an absolute path counts: a relative XDG_CONFIG_HOME falls through to HOME, and without
    // an absolute HOME the current folder is the base.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::filesystem::path(home) / ".config";
    else
        base = std::filesystem::current_path();
    return base / "orvane" / "settings.json";
}

} // namespace pwk
