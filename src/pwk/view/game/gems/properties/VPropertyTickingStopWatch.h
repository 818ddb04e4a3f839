// The edition's countdown: a stopwatch below and right of the gem's centre with the count in bold.
#pragma once

#include "match3/view/game/gems/properties/VPropertyTicking.h"

namespace pwk {

class VPropertyTickingStopWatch : public match3::VPropertyTicking {
public:
    explicit VPropertyTickingStopWatch(match3::CGameRun& crun);

    std::shared_ptr<rt::DisplayObject> background;

protected:
    void addDisplay() override;
};

} // namespace pwk
