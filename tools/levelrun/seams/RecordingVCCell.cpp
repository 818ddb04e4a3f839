/*
 * Logs the calls made on the cell view-controller during a recorded run. Each method writes one
 * event to the shared log and then returns what NullVCCell returns, so recording leaves the
 * outcome to the base class. The event comes first, so anything the base call logs itself stands
 * after it.
 */
#include "levelrun/seams/RecordingVCCell.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"
#include "match3/model/game/Wall.h"

namespace levelrun {

using match3::Cell;
using orvane::Promise;

// Shared by the layer and hidden plays, whose events carry just the cell's position.
void RecordingVCCell::recordCell(const char* name, const Cell& cell) {
    log_->record(name, {CodeUtils::at(&cell)});
}

void RecordingVCCell::init() {
    log_->record("vccell.init");
    NullVCCell::init();
}

// The mode follows the position, so two selections of one cell in different modes can be told
// apart.
Promise<void> RecordingVCCell::playSelected(Cell& cell, unsigned mode) {
    log_->record("vccell.playSelected", {CodeUtils::at(&cell), mode});
    return NullVCCell::playSelected(cell, mode);
}

Promise<void> RecordingVCCell::playUnselected() {
    log_->record("vccell.playUnselected");
    return NullVCCell::playUnselected();
}

Promise<void> RecordingVCCell::playHideSelected() {
    log_->record("vccell.playHideSelected");
    return NullVCCell::playHideSelected();
}

std::shared_ptr<rt::Animatable> RecordingVCCell::playLayerPeel(Cell& cell) {
    recordCell("vccell.playLayerPeel", cell);
    return NullVCCell::playLayerPeel(cell);
}

std::shared_ptr<rt::Animatable> RecordingVCCell::playLayerDeath(Cell& cell) {
    recordCell("vccell.playLayerDeath", cell);
    return NullVCCell::playLayerDeath(cell);
}

std::shared_ptr<rt::Animatable> RecordingVCCell::playHiddenDeath(Cell& cell) {
    recordCell("vccell.playHiddenDeath", cell);
    return NullVCCell::playHiddenDeath(cell);
}

std::shared_ptr<rt::Animatable> RecordingVCCell::playLayerAdd(Cell& cell) {
    recordCell("vccell.playLayerAdd", cell);
    return NullVCCell::playLayerAdd(cell);
}

std::shared_ptr<rt::Animatable> RecordingVCCell::playWallBreak(match3::Wall& wall) {
    // A wall has no single cell: its from and to positions together identify it.
    log_->record("vccell.playWallBreak", {CodeUtils::at(wall.fx, wall.fy), CodeUtils::at(wall.tx, wall.ty)});
    return NullVCCell::playWallBreak(wall);
}

} // namespace levelrun
