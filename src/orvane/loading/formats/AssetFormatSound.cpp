#include "orvane/loading/formats/AssetFormatSound.h"

#include "orvane/log/Log.h"
#include "runtime/sound/SoundData.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <stdexcept>

namespace orvane {

namespace {

Log& logger() {
    static Log& log = Log::use(LogClass("orvane.loading.formats.AssetFormatSound"));
    return log;
}

bool openAudio() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0)
        return true; // opened by its owner already
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logger().warn("audio not available, sounds keep their bytes:", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logger().warn("audio not available, sounds keep their bytes:", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

bool AssetFormatSound::audioAvailable() {
    static const bool available = openAudio();
    return available;
}

Asset AssetFormatSound::process(LoaderItem& loader) const {
    auto sound = std::make_shared<rt::SoundData>();
    std::string& bytes = loader.content();
    if (!audioAvailable()) {
        sound->bytes = std::move(bytes);
        return Asset::ofSound(std::move(sound));
    }
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error("sound: no sound data");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source)
        throw std::runtime_error(std::string("sound: ") + SDL_GetError());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk)
        throw std::runtime_error(std::string("sound: ") + Mix_GetError());
    sound->chunk = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
    return Asset::ofSound(std::move(sound));
}

} // namespace orvane
