/*
 * Picks the skin's colour from the gem type's variant; without a gem or type it is green.
 */
#include "pwk/view/game/gems/VGemTupperware.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeWrapper.h"

namespace pwk {

std::string VGemTupperware::getColor() const {
    return gem && gem->type && gem->type->variant == match3::TypeWrapper::VARIANT_MATCH_BLOCKER ? "red" : "green";
}

} // namespace pwk
