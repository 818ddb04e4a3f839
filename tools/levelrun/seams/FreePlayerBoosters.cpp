/*
 * Credits an offered pack by raising its booster's quantity, and refuses a pack that has no
 * booster.
 */
#include "levelrun/seams/FreePlayerBoosters.h"

#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"

namespace levelrun {

bool FreePlayerBoosters::purchaseBoosterPack(const match3::PackOfBoosters& pack) {
    if (!pack.booster)
        return false;
    pack.booster->setQuantity(pack.booster->quantity() + pack.quantity);
    // Dispatched after the update, so listeners see the new total: 2 held plus a pack of 3 reads
    // 5.
    pack.booster->signalChanged.dispatch();
    return true;
}

} // namespace levelrun
