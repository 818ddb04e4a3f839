// The moves of one run written to a file with the frames they were sent at, and read back to be
// played again at those frames. The file is one JSON object: the seed, difficulty and frame
// length of the run and the other options that decide its play, and the moves as [frame, token]
// pairs.
#pragma once

#include "levelrun/Options.h"
#include "levelrun/Runner.h"

#include <string>
#include <vector>

namespace levelrun {

class Recording {
public:
    Recording() = delete;

    static std::string text(const Options& options, const std::vector<Runner::Recorded>& moves);
    // The moves of a recording made with the same seed, difficulty and frame length as
    // `options`; throws std::invalid_argument with the reason otherwise.
    static std::vector<Runner::Recorded> parse(const std::string& text, const Options& options);
};

} // namespace levelrun
