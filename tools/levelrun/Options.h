// What one invocation of the level runner asks for: the level, the run's settings and the items
// to print. Filled by OptionsParser; the defaults are those of a plain run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levelrun {

struct Options {
    enum class Print { Board, Doc, Events };

    // A file path, or "-" for standard input.
    std::string level;
    std::uint64_t seed = 1;
    double difficulty = 0;
    bool editor = false;
    bool play = true;
    // Frame length in seconds.
    double dt = 1.0 / 60;
    // Play exactly this many frames instead of waiting for the board to come to rest.
    std::optional<std::uint64_t> frames;
    // The most frames a wait for rest may take before the run counts as stuck.
    std::uint64_t maxFrames = 200000;
    // In the order asked, each at most once.
    std::vector<Print> prints;
    bool json = false;
    bool checkRoundTrip = false;
    bool help = false;

    bool wants(Print item) const {
        for (Print p : prints)
            if (p == item)
                return true;
        return false;
    }
};

} // namespace levelrun
