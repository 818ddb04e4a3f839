// The touch adapter of a board nobody touches (a headless run): no callback ever runs.
#pragma once

#include "match3/controller/game/seams/ITouchSource.h"

namespace match3 {

class NullTouchSource : public ITouchSource {
public:
    bool isDragging() const override { return false; }
    TouchPoint startPoint() const override { return {}; }
    TouchPoint stopPoint() const override { return {}; }
    void dispose() override {}
};

} // namespace match3
