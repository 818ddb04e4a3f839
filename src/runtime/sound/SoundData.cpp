/*
 * Works out the playing time from the size of the samples and the open device's format: 176400
 * bytes of 16-bit stereo at 44100 Hz last 1000 ms.
 */
#include "runtime/sound/SoundData.h"

#include <SDL_mixer.h>

namespace rt {

double SoundData::lengthMs() const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return 0;
    const double frameBytes = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    return chunk->alen / frameBytes / frequency * 1000.0;
}

} // namespace rt
