// A power gem's combine detector: the partner must carry a power too.
#pragma once

#include "match3/model/game/triggers/TriggerCombine.h"

namespace match3 {

class TriggerCombinePowerful : public TriggerCombine {
public:
    using TriggerCombine::TriggerCombine;

    bool check(Gem* other) override;
    const char* className() const override { return "TriggerCombinePowerful"; }
};

} // namespace match3
