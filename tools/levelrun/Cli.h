// The level runner's program: the command line in, the printed items out, and the exit code.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace levelrun {

class Cli {
public:
    // args without the program name; standard input is read for the level "-".
    static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
};

} // namespace levelrun
