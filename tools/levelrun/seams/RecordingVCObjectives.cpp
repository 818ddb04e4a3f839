/*
 * Logs the calls made on the objectives view-controller before a base class answers them. Most go
 * straight to NullVCObjectives by a qualified call, which does not stop at ContinueVCObjectives in
 * between. The continue offer is the one call passed to ContinueVCObjectives, which was given the
 * accept flag at construction.
 */
#include "levelrun/seams/RecordingVCObjectives.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"

namespace levelrun {

using match3::Cell;
using match3::Objective;
using orvane::Promise;

void RecordingVCObjectives::init() {
    log_->record("vcobjectives.init");
    NullVCObjectives::init();
}

std::shared_ptr<rt::Animatable> RecordingVCObjectives::playCombo(unsigned combos, Cell& cell) {
    log_->record("vcobjectives.playCombo", {combos, CodeUtils::at(&cell)});
    return NullVCObjectives::playCombo(combos, cell);
}

std::shared_ptr<rt::Animatable> RecordingVCObjectives::playDeath(Objective& objective, Cell& cell) {
    // The event names the cell but not the objective, which is passed on to the base untouched.
    // The two layer plays below do the same.
    log_->record("vcobjectives.playDeath", {CodeUtils::at(&cell)});
    return NullVCObjectives::playDeath(objective, cell);
}

std::shared_ptr<rt::Animatable> RecordingVCObjectives::playAddLayer(Objective& objective, Cell& cell) {
    log_->record("vcobjectives.playAddLayer", {CodeUtils::at(&cell)});
    return NullVCObjectives::playAddLayer(objective, cell);
}

std::shared_ptr<rt::Animatable> RecordingVCObjectives::playDeathLayer(Objective& objective, Cell& cell) {
    log_->record("vcobjectives.playDeathLayer", {CodeUtils::at(&cell)});
    return NullVCObjectives::playDeathLayer(objective, cell);
}

Promise<void> RecordingVCObjectives::playSuccessObjectives() {
    log_->record("vcobjectives.playSuccessObjectives");
    return NullVCObjectives::playSuccessObjectives();
}

Promise<void> RecordingVCObjectives::playSuccessFinal() {
    log_->record("vcobjectives.playSuccessFinal");
    return NullVCObjectives::playSuccessFinal();
}

// A pack without a booster is logged as "none", still followed by its quantity, so the entry has
// two arguments either way. The answer itself comes from the base.
Promise<bool> RecordingVCObjectives::promptMessageContinue(const match3::PackOfBoosters& pack) {
    log_->record("vcobjectives.promptMessageContinue",
                 {pack.booster ? pack.booster->type : std::string("none"), pack.quantity});
    return ContinueVCObjectives::promptMessageContinue(pack);
}

} // namespace levelrun
