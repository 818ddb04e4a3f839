// The player used where no game plays sounds: every effect is dropped.
#pragma once

#include "orvane/sound/FxPlayer.h"

namespace orvane {

class NullFxPlayer : public FxPlayer {
public:
    std::shared_ptr<rt::SoundChannel> playFx(const SoundEffect&) override { return nullptr; }
};

} // namespace orvane
