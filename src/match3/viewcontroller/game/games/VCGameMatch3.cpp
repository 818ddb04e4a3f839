/*
 * Swaps in VGameMatch3 by overriding the factory that the inherited initVGame calls.
 */
#include "match3/viewcontroller/game/games/VCGameMatch3.h"

#include "match3/view/game/games/VGameMatch3.h"

namespace match3 {

std::shared_ptr<VGame> VCGameMatch3::createVGame() {
    return std::make_shared<VGameMatch3>(*crun);
}

} // namespace match3
