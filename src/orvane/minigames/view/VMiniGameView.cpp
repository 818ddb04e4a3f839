/*
 * Keeps the game and its theme, cast once at construction; without a game the theme is null.
 */
#include "orvane/minigames/view/VMiniGameView.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/view/MiniGameTheme.h"

namespace orvane {

VMiniGameView::VMiniGameView(MiniGame* game)
    : game(game), theme(game ? std::dynamic_pointer_cast<MiniGameTheme>(game->theme()) : nullptr) {}

} // namespace orvane
