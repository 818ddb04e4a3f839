/*
 * Logs the calls made on the game view-controller and hands them to NullVCGame. The exception is
 * the creation of the board view, which is done here so that the view logs to the same EventLog.
 */
#include "levelrun/seams/RecordingVCGame.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"
#include "levelrun/seams/RecordingVGame.h"

namespace levelrun {

using match3::Cell;
using orvane::Promise;

void RecordingVCGame::init() {
    log_->record("vcgame.init");
    NullVCGame::init();
}

std::shared_ptr<match3::IVGame> RecordingVCGame::initVGame() {
    log_->record("vcgame.initVGame");
    // Replaces the base's creation step; the inherited vgame and the caller share this one object.
    vgame = std::make_shared<RecordingVGame>(*log_);
    return vgame;
}

void RecordingVCGame::setupVGame() {
    log_->record("vcgame.setupVGame");
    NullVCGame::setupVGame();
}

Promise<void> RecordingVCGame::playBegin() {
    log_->record("vcgame.playBegin");
    return NullVCGame::playBegin();
}

Promise<void> RecordingVCGame::showOptions() {
    log_->record("vcgame.showOptions");
    return NullVCGame::showOptions();
}

Promise<std::vector<Cell*>> RecordingVCGame::playShuffleBefore(std::vector<Cell*> cells) {
    // Must come before the return, which moves the vector away.
    log_->record("vcgame.playShuffleBefore", CodeUtils::cells(cells));
    return NullVCGame::playShuffleBefore(std::move(cells));
}

Promise<std::vector<Cell*>> RecordingVCGame::playShuffleAfter(std::vector<Cell*> cells) {
    log_->record("vcgame.playShuffleAfter", CodeUtils::cells(cells));
    return NullVCGame::playShuffleAfter(std::move(cells));
}

} // namespace levelrun
