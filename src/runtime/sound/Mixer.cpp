/*
 * Keeps the app-wide volume and the list of live mixers it is passed on to, picks the mixer that
 * callers reach, and brings play arguments into range before the derived class's start() sees
 * them.
 */
#include "runtime/sound/Mixer.h"

#include "runtime/sound/SdlMixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

namespace {

Mixer* currentMixer = nullptr;
double global = 1;

// Built on first use, so a mixer made during static initialisation finds the list ready.
std::vector<Mixer*>& liveMixers() {
    static std::vector<Mixer*> mixers;
    return mixers;
}

} // namespace

Mixer::Mixer() {
    liveMixers().push_back(this);
}

Mixer::~Mixer() {
    std::erase(liveMixers(), this);
}

double Mixer::globalVolume() {
    return global;
}

void Mixer::setGlobalVolume(double volume) {
    // NaN is caught first, since std::clamp would hand it through; 1.5 becomes 1.
    global = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    for (Mixer* mixer : liveMixers())
        mixer->applyGlobalVolume(global);
}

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
