// Small integer ids for the colour texts gems match on: the same text gives the same id for the
// life of the process, so the match rules and the board's colour bitboards compare ids rather
// than texts. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace match3 {

class MatchIds {
public:
    using Id = std::uint32_t;

    static Id of(std::string_view match);
};

} // namespace match3
