// The frame hook without a display: a frame handler of the loop that is current when it is
// made, so a manual clock drives the run headless. The loop must outlive it.
#pragma once

#include "match3/controller/game/seams/IFrameListener.h"
#include "runtime/loop/Loop.h"

#include <functional>

namespace match3 {

class LoopFrameListener : public IFrameListener {
public:
    explicit LoopFrameListener(std::function<void(double)> onFrame);
    ~LoopFrameListener() override;

    void dispose() override;

private:
    rt::Loop* loop_;
    rt::FrameHandlerId id_ = 0;
};

} // namespace match3
