/*
 * Translates a move object of the engine into the runner's own token, and from there into text
 * through OptionsParser::tokenText, so that a found move can be typed back as a --moves entry. A
 * move with no token still gets a readable description.
 */
#include "levelrun/MoveTokens.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/OptionsParser.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"

#include <cstdlib>

namespace levelrun {

std::optional<MoveToken> MoveTokens::of(const match3::Move& move) {
    MoveToken token;
    if (const auto* tap = dynamic_cast<const match3::MoveTap*>(&move)) {
        if (!tap->target || tap->target->cell == nullptr)
            return std::nullopt;
        token.kind = MoveToken::Kind::Tap;
        token.x = static_cast<int>(tap->target->cell->gridX);
        token.y = static_cast<int>(tap->target->cell->gridY);
        return token;
    }
    const auto* swap = dynamic_cast<const match3::MoveSwap*>(&move);
    // Either slot of a swap may be null, and without both gems there is no second cell to take a
    // direction from.
    if (swap == nullptr || !swap->swapped[0] || !swap->swapped[1])
        return std::nullopt;
    const match3::Cell* a = swap->swapped[0]->cell;
    const match3::Cell* b = swap->swapped[1]->cell;
    if (a == nullptr || b == nullptr)
        return std::nullopt;
    const int dx = static_cast<int>(b->gridX) - static_cast<int>(a->gridX);
    const int dy = static_cast<int>(b->gridY) - static_cast<int>(a->gridY);
    // Only direct neighbours pass: the steps must add up to 1, so a diagonal (1 + 1) or a gem
    // paired with itself (0) has no token.
    if (std::abs(dx) + std::abs(dy) != 1)
        return std::nullopt;
    token.kind = MoveToken::Kind::Drag;
    token.x = static_cast<int>(a->gridX);
    token.y = static_cast<int>(a->gridY);
    // Rows grow downwards: from 3,4 to 3,3 dy is -1, which gives "3,4,up".
    token.direction = dx < 0   ? MoveToken::Direction::Left
                      : dx > 0 ? MoveToken::Direction::Right
                      : dy < 0 ? MoveToken::Direction::Up
                               : MoveToken::Direction::Down;
    return token;
}

std::string MoveTokens::text(const match3::Move& move) {
    if (const auto token = of(move))
        return OptionsParser::tokenText(*token);
    if (const auto* swap = dynamic_cast<const match3::MoveSwap*>(&move)) {
        // The first gem present stands for the swap; "none" is left for a swap without gems and
        // for other moves without a token.
        for (const auto& gem : swap->swapped)
            if (gem)
                return CodeUtils::at(*gem) + ",into-empty";
    }
    return "none";
}

} // namespace levelrun
