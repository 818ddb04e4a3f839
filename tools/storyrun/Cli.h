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
    // A subcommand's one document and its one optional switch: OK with them set, else USAGE with
    // the reason on err.
    static int documentAndSwitch(const std::vector<std::string>& args, const std::string& command,
                                 const std::string& switchName, const std::string& what, std::string& file,
                                 bool& switchOn, std::ostream& err);
};

} // namespace storyrun
