// Wall-clock time in milliseconds since 1970, the unit of every stored time.
#pragma once

#include <chrono>
#include <cstdint>

namespace devserver {

class Clock {
public:
    static std::int64_t nowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace devserver
