// The main screen of a headless app: nothing to build or show.
#pragma once

#include "match3/controller/app/seams/IVCMainScreen.h"

namespace match3 {

class NullVCMainScreen : public IVCMainScreen {
public:
    orvane::Promise<void> hideGame() override { return orvane::Promise<void>::resolvedWith(); }
    void init() override {}
    void showTrack() override {}
};

} // namespace match3
