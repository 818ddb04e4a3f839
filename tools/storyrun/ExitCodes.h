// The story checker's exit codes, those of the level runner where they mean the same.
#pragma once

namespace storyrun {

struct ExitCodes {
    static constexpr int OK = 0;
    static constexpr int INVALID_DOCUMENT = 3;
    static constexpr int ROUND_TRIP_MISMATCH = 5;
    static constexpr int USAGE = 64;
    static constexpr int INTERNAL_ERROR = 70;
};

} // namespace storyrun
