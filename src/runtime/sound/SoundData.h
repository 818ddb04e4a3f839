// A loaded sound: the mixer's decoded samples, or, where no audio device could be opened, the
// encoded bytes of the file kept for later.
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace rt {

struct SoundData {
    std::shared_ptr<Mix_Chunk> chunk; // null when audio is not available
    std::string bytes;                // the encoded file, kept only when chunk is null

    bool available() const { return chunk != nullptr; }
    // Playing time of the decoded samples in milliseconds; 0 without them.
    double lengthMs() const;
};

} // namespace rt
