/*
 * Hands the arguments and standard streams to Cli, turning escaped standard exceptions into an
 * exit code.
 */
#include "storyrun/Cli.h"
#include "storyrun/ExitCodes.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        // Drops the program name; argc 0 gives an empty list.
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        return storyrun::Cli::run(args, std::cin, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "storyrun: " << e.what() << '\n';
        return storyrun::ExitCodes::INTERNAL_ERROR;
    }
}
