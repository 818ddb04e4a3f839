/*
 * Passes the arguments, without the program name, to Cli::run and returns its exit code.
 */
#include "devserver/Cli.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return devserver::Cli::run(std::vector<std::string>(argv + 1, argv + argc));
}
