// The mixer over the audio device (SDL2_mixer): decodes mp3 bytes and plays decoded sounds on a
// fixed set of channels. The device's channels are global, so one of these plays at a time.
#pragma once

#include "runtime/sound/Mixer.h"

#include <memory>
#include <string>

namespace rt {

class SdlMixer : public Mixer {
public:
    // Opens the audio device when nobody has yet and sets aside that many channels. Without a
    // device it plays nothing: every play answers null.
    explicit SdlMixer(int channels = 32);
    // Stops what it still plays.
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool available() const;
    int channels() const;

    // Opens the device once it is free to; false when there is none.
    static bool openAudio();
    // Decodes a sound file (mp3, wav, ogg) for the device; without a device the bytes are kept
    // instead. Throws std::runtime_error for bytes the decoder cannot read.
    static std::shared_ptr<SoundData> decode(std::string bytes);

    double lengthMs(const SoundData& sound) const override;
    void stopAll() override;

    // Which channel object holds each device channel; shared with the channels it made.
    struct Slots;

protected:
    void applyGlobalVolume(double volume) override;
    std::shared_ptr<SoundChannel> start(const SoundData& sound, double startMs, int loops, double volume) override;

private:
    std::shared_ptr<Slots> slots_;
};

} // namespace rt
