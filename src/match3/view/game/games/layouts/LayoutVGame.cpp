/*
 * Ties a layout to its game screen, for subclasses to do the placing in update.
 */
#include "match3/view/game/games/layouts/LayoutVGame.h"

#include "match3/view/game/games/VGame.h"

namespace match3 {

LayoutVGame::LayoutVGame(VGame* screen) : orvane::Layout(screen), vgame(screen) {}

void LayoutVGame::update(bool) {}

} // namespace match3
