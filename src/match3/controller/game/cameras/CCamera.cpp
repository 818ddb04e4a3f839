/*
 * Keeps the part of the board that the player sees in step with the level's cameras. initViewport
 * sets the first window in the grid without touching the view; onIdle picks a target, announces
 * it, stores it in the grid and then pans. The grid's viewport is the shared state, so it already
 * holds the target while the pan is still playing.
 */
#include "match3/controller/game/cameras/CCamera.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/seams/IRunEvents.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/IVGrid.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/Objective.h"
#include "orvane/utils/TweenUtils.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

using orvane::Deferred;
using orvane::Promise;

CCamera::~CCamera() = default;

void CCamera::initViewport() {
    if (!crun->game || !crun->game->grid)
        throw std::logic_error("initViewport: no board");
    Grid& grid = *crun->game->grid;
    const int viewX = static_cast<int>(grid.viewX);
    const int viewY = static_cast<int>(grid.viewY);
    // A 9 by 12 board in a 9 by 9 view starts at x 0, y 3, the lowest nine rows.
    if (grid.cellsX > grid.viewX || grid.cellsY > grid.viewY)
        grid.viewport = {static_cast<int>(grid.cellsX) - viewX, static_cast<int>(grid.cellsY) - viewY, viewX, viewY};
    else
        grid.viewport = {0, 0, viewX, viewY};
}

Promise<bool> CCamera::onIdle() {
    Grid& grid = *crun->game->grid;
    // With no valid camera the current window stays the target, and the clamping below still
    // applies to it.
    GridRect wanted = grid.viewport;
    for (const auto& camera : crun->game->cameras) {
        if (camera->isValid()) {
            camera->getViewport(wanted);
            break;
        }
    }
    const int viewX = static_cast<int>(grid.viewX);
    const int viewY = static_cast<int>(grid.viewY);
    // The inner max keeps the upper bound from going below 0, which std::clamp does not allow: 7
    // columns in a view of 9 give 0, not -2.
    wanted.x = std::clamp(wanted.x, 0, std::max(0, static_cast<int>(grid.cellsX) - viewX));
    wanted.y = std::clamp(wanted.y, 0, std::max(0, static_cast<int>(grid.cellsY) - viewY));
    wanted.width = viewX;
    wanted.height = viewY;
    if (wanted == grid.viewport)
        return Promise<bool>::resolvedWith(true);

    // Sent before the assignment below, while the grid still holds the old window to report.
    crun->events->onCameraMove(grid.viewport, wanted);
    grid.viewport = wanted;
    std::shared_ptr<rt::Animatable> pan;
    if (crun->vgame)
        pan = crun->vgame->getVGrid().centerAt(wanted.x + wanted.width * 0.5, wanted.y + wanted.height * 0.5);
    if (!pan)
        return Promise<bool>::resolvedWith(true);

    // No fall, scan or repath while the board moves under the view.
    crun->paused = true;
    Deferred<bool> placed;
    // The pan may outlive the run, so the callback holds it weakly; the promise resolves either
    // way.
    std::weak_ptr<CGameRun> weak = crun->weak_from_this();
    orvane::TweenUtils::onComplete(
        pan,
        [weak, placed] {
            if (auto run = weak.lock())
                run->paused = false;
            placed.resolve(true);
        },
        true);
    return placed.promise();
}

} // namespace match3
