// The tutorial of a headless app: no scripts, no introductions.
#pragma once

#include "match3/controller/game/seams/ICTutorial.h"

namespace match3 {

class NullCTutorial : public ICTutorial {
public:
    orvane::Promise<void> levelCheck(CGameRun&) override { return orvane::Promise<void>::rejectedWith("notFound"); }
    orvane::Promise<bool> boostersCheckIn(CGameRun&) override { return orvane::Promise<bool>::resolvedWith(true); }
};

} // namespace match3
