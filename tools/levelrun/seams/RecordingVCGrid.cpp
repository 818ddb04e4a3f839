/*
 * Turns the grid's signals into log events. At init it adds one listener to each of twelve grid
 * signals, and from then on a change in the model is logged when its signal fires, with no further
 * call to this controller. Small helpers turn the signalled object into arguments and write "none"
 * for a null pointer. Events named "grid." come from the model, while "vcgrid.init" is the
 * controller's own call.
 */
#include "levelrun/seams/RecordingVCGrid.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"

namespace levelrun {

using namespace match3;
using orvane::Value;

namespace {

// Two arguments for a gem, position then code, and the single "none" for null.
Value gemArgs(const Gem* gem) {
    return gem ? Value{CodeUtils::at(*gem), CodeUtils::gem(*gem)} : Value{"none"};
}

Value wallArgs(const Wall* wall) {
    return wall ? Value{CodeUtils::at(wall->fx, wall->fy), CodeUtils::at(wall->tx, wall->ty)} : Value{"none"};
}

Value teleporterArgs(const Teleporter* t) {
    return t ? Value{CodeUtils::at(t->fx, t->fy), CodeUtils::at(t->tx, t->ty)} : Value{"none"};
}

// A hidden item is logged by its type and its reference position, which is taken from its
// reference member.
Value hiddenArgs(const Hidden* hidden) {
    return hidden ? Value{hidden->type, CodeUtils::at(hidden->reference.x, hidden->reference.y)} : Value{"none"};
}

} // namespace

// Needs crun->game and its grid to exist already, as both are dereferenced here. The listeners are
// added after the base init, so signals fired during that call are not logged by them.
void RecordingVCGrid::init() {
    log_->record("vcgrid.init");
    NullVCGrid::init();
    // The grid lives as long as the game and the log longer than the run, so the listeners need
    // no removal.
    Grid& grid = *crun->game->grid;
    // The lambdas copy this pointer instead of capturing the controller, so they depend on the
    // log's lifetime and not on this object's.
    EventLog* log = log_;
    grid.signalPathsChanged.add([log] { log->record("grid.pathsChanged"); });
    grid.signalGemAdded.add([log](Gem* gem) { log->record("grid.gemAdded", gemArgs(gem)); });
    grid.signalGemRemoved.add([log](Gem* gem) { log->record("grid.gemRemoved", gemArgs(gem)); });
    grid.signalGemChanged.add([log](Gem* gem) { log->record("grid.gemChanged", gemArgs(gem)); });
    grid.signalWallAdded.add([log](Wall* wall) { log->record("grid.wallAdded", wallArgs(wall)); });
    grid.signalWallRemoved.add([log](Wall* wall) { log->record("grid.wallRemoved", wallArgs(wall)); });
    grid.signalHiddenAdded.add([log](Hidden* hidden) { log->record("grid.hiddenAdded", hiddenArgs(hidden)); });
    grid.signalHiddenRemoved.add([log](Hidden* hidden) { log->record("grid.hiddenRemoved", hiddenArgs(hidden)); });
    grid.signalCellChanged.add([log](Cell* cell) { log->record("grid.cellChanged", {CodeUtils::at(cell)}); });
    grid.signalTeleporterAdded.add([log](Teleporter* t) { log->record("grid.teleporterAdded", teleporterArgs(t)); });
    grid.signalTeleporterRemoved.add(
        [log](Teleporter* t) { log->record("grid.teleporterRemoved", teleporterArgs(t)); });
    grid.signalCellSelected.add([log](Cell* cell) { log->record("grid.cellSelected", {CodeUtils::at(cell)}); });
}

} // namespace levelrun
