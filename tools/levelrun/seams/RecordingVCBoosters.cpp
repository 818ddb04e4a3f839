/*
 * Logs each booster call, then forwards it with the same arguments to AimedVCBoosters and returns
 * that result, so recording does not alter how prompts are answered. The log pointer is used
 * without a null test, so this class needs a real log.
 */
#include "levelrun/seams/RecordingVCBoosters.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"
#include "match3/model/player/Booster.h"

namespace levelrun {

using match3::Booster;
using match3::Cell;
using orvane::Promise;

void RecordingVCBoosters::init() {
    log_->record("vcboosters.init");
    AimedVCBoosters::init();
}

Promise<Cell*> RecordingVCBoosters::promptBooster(std::shared_ptr<Booster> booster) {
    // The type has to be read before the next line moves the booster away; a null booster is
    // logged as "none".
    log_->record("vcboosters.promptBooster", {booster ? booster->type : std::string("none")});
    return AimedVCBoosters::promptBooster(std::move(booster));
}

void RecordingVCBoosters::promptCancel() {
    log_->record("vcboosters.promptCancel");
    AimedVCBoosters::promptCancel();
}

Promise<void> RecordingVCBoosters::playBeforeUse(Booster& booster, Cell* cell, rt::DisplayObject* from) {
    // Recorded before forwarding, so this entry precedes anything the base call may log.
    log_->record("vcboosters.playBeforeUse", {booster.type, CodeUtils::at(cell)});
    return AimedVCBoosters::playBeforeUse(booster, cell, from);
}

Promise<void> RecordingVCBoosters::playAfterUse(Booster& booster, rt::DisplayObject* from) {
    log_->record("vcboosters.playAfterUse", {booster.type});
    return AimedVCBoosters::playAfterUse(booster, from);
}

} // namespace levelrun
