// No ranking.
#pragma once

#include "orvane/minigames/seams/IMiniGameRanking.h"

namespace orvane {

// Adds only the inherited constructors; there are no ranking queries here.
class NullMiniGameRanking : public IMiniGameRanking {
public:
    using IMiniGameRanking::IMiniGameRanking;
};

} // namespace orvane
