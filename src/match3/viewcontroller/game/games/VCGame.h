// The game view-controller of a board run: makes the game screen and sets it up with the run and
// its view-controllers, keeps it sized to the display host, plays the level's opening and the
// shuffle around a reshuffle of the board, and builds the in-game options dialog (quit, support,
// and for a member allowed to test, "Win level" and "Lose level").
#pragma once

#include "match3/controller/game/seams/IVCGame.h"
#include "match3/viewcontroller/game/VCGameController.h"

#include <memory>
#include <vector>

namespace orvane {
class VMiniGameOptionsDialog;
}

namespace match3 {

class CMain;
class VGame;

class VCGame : public VCGameController<IVCGame> {
public:
    explicit VCGame(CGameRun& crun);
    ~VCGame() override;

    std::shared_ptr<IVGame> initVGame() override;
    // A new plain screen made with the run.
    virtual std::shared_ptr<VGame> createVGame();
    // Sets the screen up with the run, its game and grid, the options opener and the run's view-
    // controllers, sizes it to the display host (the design size without one) and follows its
    // resizes.
    void setupVGame() override;
    // The screen made by initVGame; none before.
    VGame* getVGame() const { return vgame_.get(); }

    // The objectives banner; at once while the objectives view-controller has none.
    orvane::Promise<void> playBegin() override;
    orvane::Promise<void> showOptions() override;
    // Each resolves with the same cells once the gems on them have played (at once without any).
    orvane::Promise<std::vector<Cell*>> playShuffleBefore(std::vector<Cell*> cells) override;
    orvane::Promise<std::vector<Cell*>> playShuffleAfter(std::vector<Cell*> cells) override;

protected:
    // The options dialog without showing it; none without the app's UI.
    virtual std::shared_ptr<orvane::VMiniGameOptionsDialog> createOptionsDialog();
    // The testing options: the level's collect goals met with 3 moves left, or no move left.
    virtual void winLevel();
    virtual void loseLevel();
    CMain* app() const;

private:
    orvane::Promise<std::vector<Cell*>> playShuffle(std::vector<Cell*> cells, bool before);
    void closeDialog(const std::shared_ptr<orvane::VMiniGameOptionsDialog>& dialog);

    std::shared_ptr<VGame> vgame_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace match3
