// Where sounds are played: the mixer over the audio device, or a stand-in. Code that plays
// sounds reaches the one made current, like the loop.
#pragma once

#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundData.h"

#include <memory>

namespace rt {

class Mixer {
public:
    virtual ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The mixer set by setCurrent, else a process-wide one over the audio device.
    static Mixer& current();
    static void setCurrent(Mixer* mixer);

    // The volume of the whole app, 0 to 1, on top of each channel's own; values outside are
    // brought in. Every mixer alive is told when it changes, and one made later starts at it.
    static double globalVolume();
    static void setGlobalVolume(double volume);

    // Starts the sound startMs into it and plays it loops + 1 times, each pass from startMs, at
    // a volume from 0 to 1 (values outside are brought in; negative loops count as 0). Null
    // when no channel is free. An offset at or past the end gives a channel that completes at
    // once. Throws std::runtime_error when the device fails to play it.
    std::shared_ptr<SoundChannel> play(const SoundData& sound, double startMs = 0, int loops = 0, double volume = 1);
    // Playing time of one whole pass of the sound, in milliseconds.
    virtual double lengthMs(const SoundData& sound) const = 0;
    // Stops every channel it plays.
    virtual void stopAll() = 0;

protected:
    Mixer();
    // Where the device applies the global volume; the base plays nothing, so needs nothing.
    virtual void applyGlobalVolume(double) {}
    virtual std::shared_ptr<SoundChannel> start(const SoundData& sound, double startMs, int loops, double volume) = 0;
};

} // namespace rt
