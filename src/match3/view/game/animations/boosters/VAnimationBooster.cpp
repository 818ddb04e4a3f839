/*
 * Supplies silent defaults for the four booster plays and the coordinate help that real ones build
 * on. Clearing isOnGrid sends the display to the screen's layer, which is why toGridPoint converts
 * out of board coordinates.
 */
#include "match3/view/game/animations/boosters/VAnimationBooster.h"

#include "match3/model/player/Booster.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/grids/VGrid.h"

#include <cmath>

namespace match3 {

VAnimationBooster::VAnimationBooster() {
    isOnGrid = false;
}

void VAnimationBooster::setup(std::shared_ptr<Booster> used) {
    booster = std::move(used);
}

std::shared_ptr<rt::Animatable> VAnimationBooster::playPromptBegin(Cell*) {
    return nullptr;
}

std::shared_ptr<rt::Animatable> VAnimationBooster::playPromptCancel() {
    return nullptr;
}

std::shared_ptr<rt::Animatable> VAnimationBooster::playBeforeUse(Cell*, rt::DisplayObject*) {
    return nullptr;
}

std::shared_ptr<rt::Animatable> VAnimationBooster::playAfterUse(rt::DisplayObject*) {
    return nullptr;
}

// Cell (2, 0) lies two pitches plus half a cell from the board's left edge. Without a board view
// or screen the point stays in board coordinates.
rt::Point VAnimationBooster::toGridPoint(int gridX, int gridY) const {
    // The half is rounded down, so a cell size of 75 would give 37.
    const double half = std::floor(VGrid::CELL_SIZE / 2);
    const rt::Point local{gridX * VGrid::pitch() + half, gridY * VGrid::pitch() + half};
    if (!vgrid || !vgame)
        return local;
    return vgame->globalToLocal(vgrid->localToGlobal(local));
}

double VAnimationBooster::screenW() const {
    return vgame ? vgame->w() : 0;
}

double VAnimationBooster::screenH() const {
    return vgame ? vgame->h() : 0;
}

} // namespace match3
