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
#include "match3/controller/game/CGameRun.h"

namespace levelrun {

std::shared_ptr<match3::CGameRun> LevelController::createRunner() {
    std::shared_ptr<match3::CGameRun> run = NullCGamePWK::createRunner();
    if (!run)
        return run;
    match3::CGameRun& r = *run;
    if (events_ != nullptr || search_ != nullptr)
        r.events = std::make_shared<RecordingRunEvents>(events_, search_);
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

} // namespace levelrun
