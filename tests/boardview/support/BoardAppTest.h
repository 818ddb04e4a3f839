// The fixture of the board tests that need the match-3 app: an app over the packaged assets with
// the English texts and the board's view-controllers, and a level run of it on the app's views
// layer, played through the run's own promise on the manual clock.
#pragma once

#include "boardview/support/BoardTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/model/levels/LevelResult.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "shell/support/ShellTest.h"

#include <functional>
#include <memory>
#include <vector>

namespace match3 {
class CGameRun;
class Episode;
class Level;
class VGame;
} // namespace match3

namespace board_test {

class BoardAppTest : public shell_testing::ShellTest {
protected:
    BoardAppTest();
    ~BoardAppTest() override;

    // A match-3 run of a 6 × 6 board of three colours and no line of three, with these objectives beside the move
    // limit, as the level of that 1-based index in an episode; its opening plays (0.1 s of it when this returns), then
    // the run, whose result is `result`.
    void play(orvane::Value objectives, unsigned moves = 30, unsigned index = 1);
    // The first view of that class below the display root, or null.
    template <class D> D* shownOf() { return board_test::firstShown<D>(app->scene->root().get()); }
    // Touches at the object's centre, all queued before the frame that handles them.
    void tapTogether(const rt::DisplayObject& object, int times = 1);
    // Steps of 20 ms until the level is decided or the time has passed.
    std::shared_ptr<match3::LevelResult> settled(double ms = 80000);
    match3::VGame& screen() const;

    // The board's cells for the next play, in place of the diagonals.
    std::function<orvane::Value(unsigned x, unsigned y)> cellAt;
    // Called on each new run once the app has given it its view-controllers, before its init.
    std::function<void(match3::CGameRun&)> adjust;
    // How often the app's payments were asked to open the shop.
    std::shared_ptr<int> shops = std::make_shared<int>(0);
    std::shared_ptr<match3::CMain> app;
    std::shared_ptr<match3::Episode> episode;
    std::shared_ptr<match3::CGameRun> run;
    orvane::Promise<std::shared_ptr<match3::LevelResult>> result;
};

} // namespace board_test
