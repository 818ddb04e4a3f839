/*
 * Plays sounds on the global channels of SDL_mixer. start() finds a quiet device channel, cuts the
 * samples at the start offset, sets them playing and records the new channel object in the Slots
 * table. The mixer and its channel objects share that table, and an object halts a device channel
 * or changes its volume only while the entry still points to it. Sounds loaded without a device
 * hold encoded bytes, which start() decodes when they are played.
 */
#include "runtime/sound/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace rt {

namespace {

class SdlChannel;

struct Format {
    int frequency = 0;
    double frameBytes = 0;
};

bool queryFormat(Format& f) {
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&f.frequency, &format, &channels) == 0 || f.frequency <= 0 || channels <= 0)
        return false;
    // One sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
    f.frameBytes = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    return true;
}

} // namespace

// A device channel that a later play took over, or that went quiet, has ended for the object
// that held it.
struct SdlMixer::Slots {
    bool open = false;
    // Indexed by device channel number; weak, so the table does not keep an ended sound alive.
    std::vector<std::weak_ptr<SoundChannel>> owners;
};

namespace {

class SdlChannel : public SoundChannel {
public:
    SdlChannel(std::shared_ptr<SdlMixer::Slots> slots, int index, std::shared_ptr<Mix_Chunk> source,
               std::shared_ptr<Mix_Chunk> part, double startMs, double passMs, int loops, double volume)
        : SoundChannel(startMs, passMs, loops, volume), slots_(std::move(slots)), index_(index),
          source_(std::move(source)), part_(std::move(part)) {}

    // watch() calls shared_from_this(), which needs a shared_ptr to hold the object already, so
    // the constructor cannot do this.
    void begin() { watch(); }

protected:
    // Index -1, given to a sound with nothing left to play, owns nothing: backendDone() is then
    // true at the first check.
    bool owns() const {
        return index_ >= 0 && static_cast<std::size_t>(index_) < slots_->owners.size() &&
               slots_->owners[static_cast<std::size_t>(index_)].lock().get() == this;
    }
    void halt() override {
        // Without this check a late stop would silence the sound that has since taken over the
        // channel.
        if (owns()) {
            slots_->owners[static_cast<std::size_t>(index_)].reset();
            Mix_HaltChannel(index_);
        }
    }
    void applyVolume(double volume) override {
        if (owns())
            Mix_Volume(index_, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
    bool backendDone() const override { return !owns() || !Mix_Playing(index_); }

private:
    std::shared_ptr<SdlMixer::Slots> slots_;
    int index_;
    // Declared before part_ and so destroyed after it, as part_ may point into these samples.
    std::shared_ptr<Mix_Chunk> source_; // the decoded sound, kept while it plays
    std::shared_ptr<Mix_Chunk> part_;   // what the device plays: the source, or its tail from the offset
};

} // namespace

SdlMixer::SdlMixer(int channels) : slots_(std::make_shared<Slots>()) {
    slots_->open = openAudio();
    // Sized by the number SDL_mixer grants, since start() walks this table to find a channel.
    if (slots_->open)
        slots_->owners.resize(static_cast<std::size_t>(std::max(0, Mix_AllocateChannels(std::max(1, channels)))));
    applyGlobalVolume(globalVolume());
}

void SdlMixer::applyGlobalVolume(double volume) {
    if (slots_->open)
        Mix_MasterVolume(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

SdlMixer::~SdlMixer() {
    // Channel objects share slots_ and can outlive the mixer, so their sounds would otherwise play
    // on.
    stopAll();
}

bool SdlMixer::available() const {
    return slots_->open;
}

int SdlMixer::channels() const {
    return static_cast<int>(slots_->owners.size());
}

bool SdlMixer::openAudio() {
    Format f;
    if (queryFormat(f))
        return true; // opened by its owner already
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Pairs with the SDL_InitSubSystem above, as SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::shared_ptr<SoundData> SdlMixer::decode(std::string bytes) {
    auto sound = std::make_shared<SoundData>();
    if (!openAudio()) {
        sound->bytes = std::move(bytes);
        return sound;
    }
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error("decode: no sound data");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source)
        throw std::runtime_error(std::string("decode: ") + SDL_GetError());
    // The stream reads straight from bytes, which must live until this returns; the 1 makes
    // SDL_mixer close the stream, also on failure.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk)
        throw std::runtime_error(std::string("decode: ") + Mix_GetError());
    sound->chunk = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
    return sound;
}

double SdlMixer::lengthMs(const SoundData& sound) const {
    return sound.lengthMs();
}

void SdlMixer::stopAll() {
    // stop() empties the entry being visited but never resizes the vector, so the loop can go on.
    for (auto& owner : slots_->owners)
        if (auto channel = owner.lock())
            channel->stop();
}

std::shared_ptr<SoundChannel> SdlMixer::start(const SoundData& sound, double startMs, int loops, double volume) {
    Format f;
    if (!slots_->open || !queryFormat(f))
        return nullptr;
    std::shared_ptr<Mix_Chunk> source = sound.chunk;
    if (!source) // kept undecoded while the device was missing
        source = decode(sound.bytes)->chunk;
    if (!source)
        return nullptr;

    int index = -1;
    for (std::size_t i = 0; i < slots_->owners.size() && index < 0; ++i)
        if (!Mix_Playing(static_cast<int>(i)))
            index = static_cast<int>(i);
    if (index < 0)
        return nullptr;

    const double frames = std::floor(source->alen / f.frameBytes);
    // Works in whole frames. At 44100 Hz and 4 bytes a frame, a 176400-byte sound has 44100
    // frames; startMs 250 skips 11025 of them (44100 bytes) and leaves a pass of 750 ms.
    const double offset = std::min(frames, std::floor(startMs * f.frequency / 1000.0));
    const double passMs = (frames - offset) / f.frequency * 1000.0;
    if (frames - offset < 1) { // nothing left to play: ends at once, on no device channel
        auto channel =
            std::make_shared<SdlChannel>(slots_, -1, nullptr, nullptr, frames / f.frequency * 1000.0, 0, loops, volume);
        channel->begin();
        return channel;
    }
    std::shared_ptr<Mix_Chunk> part = source;
    if (offset > 0) {
        const auto skip = static_cast<Uint32>(offset * f.frameBytes);
        // Points into the source's samples without copying them, which is why the channel holds
        // the source too.
        Mix_Chunk* tail = Mix_QuickLoad_RAW(source->abuf + skip, source->alen - skip);
        if (!tail)
            throw std::runtime_error(std::string("play: ") + Mix_GetError());
        part = std::shared_ptr<Mix_Chunk>(tail, Mix_FreeChunk);
    }
    // A device channel keeps its volume from sound to sound, so it is set before the first samples
    // play.
    Mix_Volume(index, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(index, part.get(), loops) < 0)
        throw std::runtime_error(std::string("play: ") + Mix_GetError());
    auto channel = std::make_shared<SdlChannel>(slots_, index, std::move(source), std::move(part),
                                                offset / f.frequency * 1000.0, passMs, loops, volume);
    // Whichever object held this channel before counts as ended from here on.
    slots_->owners[static_cast<std::size_t>(index)] = channel;
    channel->begin();
    return channel;
}

} // namespace rt
