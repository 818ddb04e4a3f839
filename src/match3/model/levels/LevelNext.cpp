/*
 * Takes the result and leaves level and episode null, to be filled afterwards.
 */
#include "match3/model/levels/LevelNext.h"

#include "match3/model/levels/LevelResult.h"

namespace match3 {

LevelNext::LevelNext(std::shared_ptr<LevelResult> result) : result(std::move(result)) {}

} // namespace match3
