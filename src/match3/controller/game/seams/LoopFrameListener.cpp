/*
 * Ties a frame handler to the lifetime of its listener: added to the current loop on construction,
 * removed on dispose or destruction.
 */
#include "match3/controller/game/seams/LoopFrameListener.h"

namespace match3 {

LoopFrameListener::LoopFrameListener(std::function<void(double)> onFrame) : loop_(&rt::Loop::current()) {
    id_ = loop_->addFrameHandler(std::move(onFrame));
}

LoopFrameListener::~LoopFrameListener() {
    dispose();
}

void LoopFrameListener::dispose() {
    // Zero marks the handler as gone, so the destructor after an explicit dispose removes nothing
    // twice.
    if (id_ == 0)
        return;
    loop_->removeFrameHandler(id_);
    id_ = 0;
}

} // namespace match3
