/*
 * Builds an in-game booster whose cell selection follows dx alone: (1, 0) selects a row, (0, 1) a
 * column.
 */
#include "match3/model/player/BoosterKillLine.h"

namespace match3 {

BoosterKillLine::BoosterKillLine(std::string type, int dx, int dy)
    : Booster(std::move(type), VISIBILITY_IN_GAME), dx(dx), dy(dy) {
    cellSelectionMode = dx != 0 ? CELL_SELECT_MODE_ROW : CELL_SELECT_MODE_COL;
}

} // namespace match3
