// The level runner's exit codes.
#pragma once

namespace levelrun {

struct ExitCodes {
    static constexpr int OK = 0;
    static constexpr int FAILURE = 1;
    // Quit, or the moves ran out before the level was decided.
    static constexpr int UNDECIDED = 2;
    static constexpr int INVALID_DOCUMENT = 3;
    static constexpr int STUCK = 4;
    static constexpr int ROUND_TRIP_MISMATCH = 5;
    // Codes of the command line and the engine themselves, apart from what the level did.
    static constexpr int USAGE = 64;
    static constexpr int ENGINE_ERROR = 70;
    // The recording could not be written.
    static constexpr int IO_ERROR = 74;
};

} // namespace levelrun
