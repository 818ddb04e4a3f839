// The match-3 run's trigger controller: match, combine and swap resolution, move search and
// shuffles, which come with trigger processing.
#pragma once

#include "match3/controller/game/trigger/CTrigger.h"

namespace match3 {

class CTriggerMatch3 : public CTrigger {
public:
    using CTrigger::CTrigger;
};

} // namespace match3
