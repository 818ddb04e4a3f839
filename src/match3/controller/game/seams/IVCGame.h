// What the rules engine uses of the game view-controller: the board view, the level's opening
// message, the options dialog and the shuffle animations.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

#include <memory>
#include <vector>

namespace match3 {

class Cell;
class IVGame;

class IVCGame : public CGameController {
public:
    using CGameController::CGameController;

    // Made by initVGame.
    std::shared_ptr<IVGame> vgame;

    // Makes the board view and keeps it in vgame.
    virtual std::shared_ptr<IVGame> initVGame() = 0;
    // Gives the view the run and its view-controllers, sizes it to the display.
    virtual void setupVGame() = 0;
    // The objectives message; resolves when it is over.
    virtual orvane::Promise<void> playBegin() = 0;
    // Settles when the dialog has left the screen.
    virtual orvane::Promise<void> showOptions() = 0;
    // Each resolves with the same cells once their gem views have moved.
    virtual orvane::Promise<std::vector<Cell*>> playShuffleBefore(std::vector<Cell*> cells) = 0;
    virtual orvane::Promise<std::vector<Cell*>> playShuffleAfter(std::vector<Cell*> cells) = 0;
};

} // namespace match3
