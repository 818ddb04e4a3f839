// No lives dialog: it closes at once, without lives bought.
#pragma once

#include "match3/controller/app/seams/IVCPlayer.h"

namespace match3 {

class NullVCPlayer : public IVCPlayer {
public:
    using IVCPlayer::IVCPlayer;

    orvane::Promise<void> showLives() override { return orvane::Promise<void>::resolvedWith(); }
};

} // namespace match3
