/*
 * Takes --credential-file and its value out of the command line and leaves the rest, in order, to
 * ProgramOptions::parse.
 */
#include "pwk/editor/EditorOptions.h"

#include <stdexcept>

namespace pwk {

EditorOptions EditorOptions::parse(const std::vector<std::string>& arguments) {
    EditorOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--credential-file") {
            rest.push_back(arguments[i]);
            continue;
        }
        if (i + 1 >= arguments.size())
            throw std::invalid_argument("--credential-file needs a value");
        // The pre-increment also steps over the value, so it never reaches rest; a repeated option
        // keeps the last file.
        options.credentialFile = arguments[++i];
    }
    options.program = ProgramOptions::parse(rest);
    if (options.credentialFile && !options.program.server)
        throw std::invalid_argument("--credential-file goes with --server");
    return options;
}

} // namespace pwk
