/*
 * Expands one 64-bit seed into four state words and steps them with shifts, xors and rotations.
 * next() draws through nextBits(), so both calls advance the same stream.
 */
#include "runtime/random/Random.h"

#include <random>

namespace rt {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

void Random::seed(std::uint64_t seed) {
    // splitmix advances the local seed on each call, so the four words differ and the state is
    // never all zero, which would yield only zeros.
    for (auto& v : s_)
        v = splitmix(seed);
}

std::uint64_t Random::nextBits() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::next() {
    // The top 53 bits fill a double exactly; the largest result is 1 - 2^-53, never 1.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

Random& Random::shared() {
    static Random instance{std::random_device{}() | (static_cast<std::uint64_t>(std::random_device{}()) << 32)};
    return instance;
}

} // namespace rt
