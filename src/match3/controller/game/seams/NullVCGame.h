// The game view-controller of a headless run: a view without display, plays done at once.
#pragma once

#include "match3/controller/game/seams/IVCGame.h"

namespace match3 {

class NullVCGame : public IVCGame {
public:
    using IVCGame::IVCGame;

    std::shared_ptr<IVGame> initVGame() override;
    void setupVGame() override {}
    orvane::Promise<void> playBegin() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<void> showOptions() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<std::vector<Cell*>> playShuffleBefore(std::vector<Cell*> cells) override {
        return orvane::Promise<std::vector<Cell*>>::resolvedWith(std::move(cells));
    }
    orvane::Promise<std::vector<Cell*>> playShuffleAfter(std::vector<Cell*> cells) override {
        return orvane::Promise<std::vector<Cell*>>::resolvedWith(std::move(cells));
    }
};

} // namespace match3
