// The main view-controller of a headless app: there is no board view to hide.
#pragma once

#include "match3/controller/game/seams/IVCMain.h"

namespace match3 {

class NullVCMain : public IVCMain {
public:
    orvane::Promise<void> hideGame() override { return orvane::Promise<void>::resolvedWith(); }
};

} // namespace match3
