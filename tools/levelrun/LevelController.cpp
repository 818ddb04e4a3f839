/*
 * Builds the run a level is played with by taking the base class's headless run and swapping some
 * of its view-controllers and its event sink. The choice depends on whether a view setup and an
 * event log were given: a view leads to createViewRunner, a log alone to the recording
 * controllers, and neither to just the objectives and boosters replacements. The search log only
 * affects the event sink.
 */
#include "levelrun/LevelController.h"

#include "levelrun/seams/AimedVCBoosters.h"
#include "levelrun/seams/ContinueVCObjectives.h"
#include "levelrun/seams/RecordingRunEvents.h"
#include "levelrun/seams/RecordingVCBoosters.h"
#include "levelrun/seams/RecordingVCCell.h"
#include "levelrun/seams/RecordingVCGame.h"
#include "levelrun/seams/RecordingVCGem.h"
#include "levelrun/seams/RecordingVCGrid.h"
#include "levelrun/seams/RecordingVCObjectives.h"
#include "levelrun/seams/RecordingVCProperties.h"
#include "levelrun/seams/ViewBoosters.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"

namespace levelrun {

std::shared_ptr<match3::CGameRun> LevelController::createRunner() {
    std::shared_ptr<match3::CGameRun> run = NullCGamePWK::createRunner();
    // A null run is handed on as it is; everything below dereferences it.
    if (!run)
        return run;
    // The engine view plays a fresh CGameRunMatch3 and drops the run made above; the edition view
    // keeps that run.
    if (view_)
        return createViewRunner(view_->kind == Options::View::Engine ? std::make_shared<match3::CGameRunMatch3>()
                                                                     : run);
    match3::CGameRun& r = *run;
    // One sink serves both logs, so either pointer passed here may be null, but not both.
    if (events_ != nullptr || search_ != nullptr)
        r.events = std::make_shared<RecordingRunEvents>(events_, search_);
    // Without a log only these two are replaced; the other controllers stay as the base run has
    // them.
    if (events_ == nullptr) {
        r.vcobjectives = std::make_shared<ContinueVCObjectives>(r, acceptContinue_);
        r.vcboosters = std::make_shared<AimedVCBoosters>(r);
        return run;
    }
    EventLog& log = *events_;
    r.vcgame = std::make_shared<RecordingVCGame>(r, log);
    r.vcgrid = std::make_shared<RecordingVCGrid>(r, log);
    r.vcobjectives = std::make_shared<RecordingVCObjectives>(r, log, acceptContinue_);
    r.vccell = std::make_shared<RecordingVCCell>(r, log);
    r.vcgem = std::make_shared<RecordingVCGem>(r, log);
    r.vcboosters = std::make_shared<RecordingVCBoosters>(r, log);
    r.vcproperties = std::make_shared<RecordingVCProperties>(r, log);
    return run;
}

std::shared_ptr<match3::CGameRun> LevelController::createViewRunner(std::shared_ptr<match3::CGameRun> run) {
    match3::CGameRun& r = *run;
    // The assignments below come after this call, so theirs are the controllers the run ends up
    // with.
    pwk::VCGameSetPWK::forAnyRun(r);
    if (events_ != nullptr || search_ != nullptr)
        r.events = std::make_shared<RecordingRunEvents>(events_, search_);
    // The continue dialog needs the app's dialogs: the headless offer plays on. The boosters fly
    // over the board, aimed by the runner.
    r.vcobjectives = std::make_shared<ViewVCObjectives>(r, acceptContinue_, view_->watch);
    r.vcboosters = std::make_shared<ViewVCBoosters>(r, view_->watch, std::make_shared<BoosterSkeletons>(view_->assets),
                                                    view_->kind == Options::View::Engine);
    const bool edition = view_->kind == Options::View::Edition;
    // With a log, both kinds get gem and game controllers that carry the watch. Without one, only
    // an edition run with an atlas has them replaced, and an engine run keeps what it already has.
    if (events_ != nullptr) {
        if (edition)
            r.vcgem = std::make_shared<ViewVCGemPWK>(r, view_->watch, view_->atlas, view_->assets);
        else
            r.vcgem = std::make_shared<ViewVCGem>(r, view_->watch);
        r.vcgame = std::make_shared<ViewVCGame>(r, view_->watch, edition, view_->mainAtlas, view_->background);
    } else if (edition && view_->atlas) {
        r.vcgem = std::make_shared<AtlasVCGem>(r, view_->atlas, view_->assets);
        r.vcgame = std::make_shared<ViewVCGame>(r, view_->watch, edition, view_->mainAtlas, view_->background);
    }
    // Outside the branches above because the cells need the atlas whether or not events are
    // logged.
    if (edition && view_->atlas)
        r.vccell = std::make_shared<AtlasVCCell>(r, view_->atlas);
    return run;
}

} // namespace levelrun
