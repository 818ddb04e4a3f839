// The gem the match-3 factory makes: the only class the match finder takes as a partner.
#pragma once

#include "match3/model/game/gems/Gem.h"

namespace match3 {

class GemMatch3 : public Gem {
public:
    GemMatch3() { isMatch3_ = true; }
};

} // namespace match3
