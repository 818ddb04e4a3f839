/*
 * Supplies what drives a headless board: frames from the loop current at the time of the call, and
 * a touch adapter that stays silent.
 */
#include "match3/controller/game/seams/NullVGame.h"

#include "match3/controller/game/seams/LoopFrameListener.h"
#include "match3/controller/game/seams/NullTouchSource.h"

namespace match3 {

std::unique_ptr<IFrameListener> NullVGame::createFrameListener(std::function<void(double)> onFrame) {
    return std::make_unique<LoopFrameListener>(std::move(onFrame));
}

std::shared_ptr<ITouchSource> NullVGame::createTouchSource() {
    return std::make_shared<NullTouchSource>();
}

} // namespace match3
