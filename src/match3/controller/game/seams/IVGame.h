// What the rules engine uses of the board view of a run: its grid view, the frame hook and the
// touch adapter bound to it; and what the tutorial scripts point at on it.
#pragma once

#include "match3/controller/game/seams/IFrameListener.h"
#include "match3/controller/game/seams/ITouchSource.h"

#include <functional>
#include <memory>

namespace match3 {

class IVGameTutorial;
class IVGrid;

class IVGame {
public:
    virtual ~IVGame() = default;

    virtual IVGrid& getVGrid() = 0;
    // A hook calling onFrame with the elapsed seconds once per frame while the view is shown.
    virtual std::unique_ptr<IFrameListener> createFrameListener(std::function<void(double)> onFrame) = 0;
    virtual IVGameTutorial& getTutorial() = 0;
    // The touch adapter on the board's touch surface, whose points are board pixels from the top
    // left corner of cell (0, 0) wherever the camera stands. Throws when the view cannot give one.
    virtual std::shared_ptr<ITouchSource> createTouchSource() = 0;
};

} // namespace match3
