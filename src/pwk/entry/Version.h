// The build's constants, as the entry hands them to the game.
#pragma once

namespace pwk {

struct Version {
    static constexpr double version = 1.2;
    static constexpr const char* buildHash = "15:3";
};

} // namespace pwk
