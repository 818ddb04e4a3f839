/*
 * Passes the step (1, 0), which the base turns into row selection.
 */
#include "match3/model/player/BoosterKillLineHorizontal.h"

namespace match3 {

BoosterKillLineHorizontal::BoosterKillLineHorizontal() : BoosterKillLine(std::string(TYPE), 1, 0) {}

} // namespace match3
