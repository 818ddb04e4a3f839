/*
 * Passes the step (0, 1), which the base turns into column selection.
 */
#include "match3/model/player/BoosterKillLineVertical.h"

namespace match3 {

BoosterKillLineVertical::BoosterKillLineVertical() : BoosterKillLine(std::string(TYPE), 0, 1) {}

} // namespace match3
