// The tutorial of an app without scripts: none for a level, no booster introduced, no first-task step.
#pragma once

#include "match3/controller/app/seams/ICTutorialScripts.h"

namespace match3 {

class NullCTutorialScripts : public ICTutorialScripts {
public:
    orvane::Promise<void> levelCheck(CGameRun&) override { return orvane::Promise<void>::rejectedWith("notFound"); }
    orvane::Promise<bool> boostersCheckIn(CGameRun&) override { return orvane::Promise<bool>::resolvedWith(true); }
    orvane::Promise<bool> checkTask() override { return orvane::Promise<bool>::resolvedWith(true); }
};

} // namespace match3
