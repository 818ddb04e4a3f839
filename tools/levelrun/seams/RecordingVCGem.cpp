/*
 * Logs the calls made on the gem view-controller, then lets NullVCGem answer them. Gem events
 * carry a position and a gem code, move events a priority and gem positions, both built by small
 * shared helpers. Events are written before the base call, so they show the gem as it was on
 * entry.
 */
#include "levelrun/seams/RecordingVCGem.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/Move.h"
#include "match3/model/game/triggers/Trigger.h"

namespace levelrun {

using match3::Cell;
using match3::Gem;
using orvane::Value;

void RecordingVCGem::recordGem(const char* name, const Gem& gem) {
    log_->record(name, {CodeUtils::at(gem), CodeUtils::gem(gem)});
}

// Null slots in the move are skipped with no placeholder: priority 3 with gems a, null, b gives 3,
// at(a), at(b).
void RecordingVCGem::recordMove(const char* name, const match3::Move& move) {
    Value args = {move.priority};
    for (const auto& gem : move.gems)
        if (gem)
            args.push_back(CodeUtils::at(*gem));
    // The arguments are not needed again, so they are moved into the log.
    log_->record(name, std::move(args));
}

void RecordingVCGem::init() {
    log_->record("vcgem.init");
    NullVCGem::init();
}

std::shared_ptr<rt::Animatable> RecordingVCGem::playMoveAccepted(const std::vector<Cell*>& cells,
                                                                 const match3::Trigger* trigger) {
    Value args = CodeUtils::cells(cells);
    // The last argument is the trigger's class name, or "none" without one, so the entry keeps its
    // shape and the trigger can be read from the end.
    args.push_back(trigger ? trigger->className() : "none");
    log_->record("vcgem.playMoveAccepted", std::move(args));
    return NullVCGem::playMoveAccepted(cells, trigger);
}

std::shared_ptr<rt::Animatable> RecordingVCGem::playMoveRejected(const std::vector<Cell*>& cells) {
    log_->record("vcgem.playMoveRejected", CodeUtils::cells(cells));
    return NullVCGem::playMoveRejected(cells);
}

void RecordingVCGem::playHighlighted(const match3::Move& move) {
    recordMove("vcgem.playHighlighted", move);
    NullVCGem::playHighlighted(move);
}

void RecordingVCGem::stopHighlighted(const match3::Move& move) {
    recordMove("vcgem.stopHighlighted", move);
    NullVCGem::stopHighlighted(move);
}

std::shared_ptr<rt::Animatable> RecordingVCGem::playSpawn(Gem& gem) {
    recordGem("vcgem.playSpawn", gem);
    return NullVCGem::playSpawn(gem);
}

match3::PlayResult RecordingVCGem::playDamaged(Gem& gem) {
    recordGem("vcgem.playDamaged", gem);
    return NullVCGem::playDamaged(gem);
}

match3::PlayResult RecordingVCGem::playDeath(Gem& gem) {
    recordGem("vcgem.playDeath", gem);
    return NullVCGem::playDeath(gem);
}

// A query and not a play, yet it is logged too, so the event list also shows when a gem's display
// object was asked for.
rt::DisplayObject* RecordingVCGem::getVGemOnGrid(const Gem& gem) {
    recordGem("vcgem.getVGemOnGrid", gem);
    return NullVCGem::getVGemOnGrid(gem);
}

} // namespace levelrun
