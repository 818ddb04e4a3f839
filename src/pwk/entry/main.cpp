// game [options]: the game in a 540 x 960 window over the repository's content and assets; --help
// lists the options.
#include "pwk/entry/GameProgram.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    pwk::ProgramOptions options;
    try {
        options = pwk::ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "game: " << error.what() << "\n" << pwk::ProgramOptions::USAGE;
        return pwk::GameProgram::EXIT_BAD_START;
    }
    if (options.help) {
        std::cout << pwk::ProgramOptions::USAGE;
        return 0;
    }
    try {
        return pwk::GameProgram(options, ORVANE_SOURCE_ROOT).run();
    } catch (const std::exception& error) {
        // No window, no GPU context, or a data folder that cannot be written.
        std::cerr << "game: " << error.what() << "\n";
        return pwk::GameProgram::EXIT_BOOT_FAILED;
    }
}
