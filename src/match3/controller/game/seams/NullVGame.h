// The board view of a headless run: no display; its frames come from the current loop, and its
// board is never touched.
#pragma once

#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/NullVGameTutorial.h"
#include "match3/controller/game/seams/NullVGrid.h"

namespace match3 {

class NullVGame : public IVGame {
public:
    IVGrid& getVGrid() override { return vgrid_; }
    std::unique_ptr<IFrameListener> createFrameListener(std::function<void(double)> onFrame) override;
    IVGameTutorial& getTutorial() override { return tutorial_; }
    std::shared_ptr<ITouchSource> createTouchSource() override;

private:
    NullVGrid vgrid_;
    NullVGameTutorial tutorial_;
};

} // namespace match3
