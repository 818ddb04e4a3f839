// Where widgets send the effects they ask for; the game shell's sound controller plays them
// through its effects group.
#pragma once

#include "orvane/sound/SoundEffect.h"

#include <memory>

namespace rt {
class SoundChannel;
}

namespace orvane {

class FxPlayer {
public:
    virtual ~FxPlayer() = default;
    // The channel the effect plays on, or null when nothing plays.
    virtual std::shared_ptr<rt::SoundChannel> playFx(const SoundEffect& effect) = 0;
};

} // namespace orvane
