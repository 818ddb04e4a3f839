// The story checker's program: a subcommand per check, its printout and the exit code.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace storyrun {

class Cli {
public:
    // args without the program name.
    static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
    static std::string usage();
};

} // namespace storyrun
