// The meta-game's own error codes.
#pragma once

#include <string_view>

namespace match3 {

class M3Error {
public:
    M3Error() = delete;

    // The lives gate's refusal: no life left to play.
    static constexpr std::string_view LIVES_NONE = "lives.none";
};

} // namespace match3
