// storyeditor [options]: the story editor over the repository's content and assets; --help lists
// the options.
#include "pwk/editor/EditorProgram.h"
#include "pwk/entry/GameProgram.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

// Turns each outcome into an exit status: 2 with the usage for a bad command line, 0 for --help, 1
// for an exception that leaves run(), else what run() returns.
int main(int argc, char** argv) {
    pwk::EditorOptions options;
    try {
        // Starts at argv + 1 to leave out the program's name.
        options = pwk::EditorOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "storyeditor: " << error.what() << "\n" << pwk::EditorOptions::USAGE;
        return pwk::GameProgram::EXIT_BAD_START;
    }
    // Answered before a credential is asked or anything starts.
    if (options.program.help) {
        std::cout << pwk::EditorOptions::USAGE;
        return 0;
    }
    try {
        return pwk::EditorProgram(options, ORVANE_SOURCE_ROOT).run();
    } catch (const std::exception& error) {
        std::cerr << "storyeditor: " << error.what() << "\n";
        return pwk::GameProgram::EXIT_BOOT_FAILED;
    }
}
