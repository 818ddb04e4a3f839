// The --moves token that plays a move the engine's move search found.
#pragma once

#include "levelrun/Options.h"

#include <optional>
#include <string>

namespace match3 {
class Move;
}

namespace levelrun {

class MoveTokens {
public:
    MoveTokens() = delete;

    // A tap on its gem, or a drag of its first gem towards the second; none for a swap towards
    // an empty cell, which the move carries no cell of.
    static std::optional<MoveToken> of(const match3::Move& move);
    // The token's text, or what the move is when it has none.
    static std::string text(const match3::Move& move);
};

} // namespace levelrun
