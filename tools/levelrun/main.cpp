/*
 * Passes the command line and the standard streams to Cli::run, and turns an escaping
 * std::exception into a message and an exit code.
 */
#include "levelrun/Cli.h"
#include "levelrun/ExitCodes.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        // Skips the program name; with argc 0 the range is simply empty.
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        return levelrun::Cli::run(args, std::cin, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "levelrun: " << e.what() << '\n';
        return levelrun::ExitCodes::ENGINE_ERROR;
    }
}
