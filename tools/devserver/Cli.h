// The command line: `devserver [--port N] [--content DIR] [--db FILE] [--assets DIR] [--settings FILE]
// [--test]` serves until SIGINT or SIGTERM; `devserver member ID --db FILE` prints a member's stored record;
// `devserver reports --db FILE` prints the stored error reports, one JSON object a line.
#pragma once

#include <string>
#include <vector>

namespace devserver {

class Cli {
public:
    // The process exit code: 0 done, 1 failure (message on standard error), 2 bad usage.
    static int run(const std::vector<std::string>& args);
};

} // namespace devserver
