// The one injectable source of randomness: a seeded xoshiro256** stream, identical on every
// platform, so a fixed seed replays a level move for move.
#pragma once

#include <array>
#include <cstdint>

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    void seed(std::uint64_t seed);
    // Uniform on [0, 1).
    double next();
    std::uint64_t nextBits();

    // The process-wide stream for draws that need not replay; seeded from the device at start.
    static Random& shared();

private:
    std::array<std::uint64_t, 4> s_{};
};

} // namespace rt
