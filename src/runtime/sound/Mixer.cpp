#include "runtime/sound/Mixer.h"

#include "runtime/sound/SdlMixer.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

Mixer* currentMixer = nullptr;

} // namespace

Mixer& Mixer::current() {
    if (currentMixer)
        return *currentMixer;
    // Kept until the process ends, past the shutdown of everything that might still stop a sound.
    static SdlMixer* fallback = new SdlMixer();
    return *fallback;
}

void Mixer::setCurrent(Mixer* mixer) {
    currentMixer = mixer;
}

std::shared_ptr<SoundChannel> Mixer::play(const SoundData& sound, double startMs, int loops, double volume) {
    startMs = std::isfinite(startMs) ? std::max(0.0, startMs) : 0;
    volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    return start(sound, startMs, std::max(0, loops), volume);
}

} // namespace rt
