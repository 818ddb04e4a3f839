// The pack's sounds: short tones and noises made from sums of sines and a fixed noise stream, one
// per sound the story's steps and the game name, under the path the asset folder asks for
// ("sounds/" + name + ".mp3"). Each is PCM WAV data (mono, 16 bits, 22050 Hz), which the mixer
// reads whatever the file's name; the same bytes on every build.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

class SoundPack {
public:
    using Files = std::map<std::string, std::vector<std::uint8_t>>;

    SoundPack() = delete;

    static constexpr unsigned RATE = 22050;

    // Paths such as "sounds/track/bell.mp3".
    static Files build();
    // The track sounds by the names story steps give them.
    static const std::vector<std::string>& trackSounds();
    // A WAV file of the samples (−1 to 1, clipped).
    static std::vector<std::uint8_t> wav(const std::vector<double>& samples);
};

} // namespace assetgen
