/*
 * Turns loaded bytes into a sound, decoded by the mixer when audio is open and kept raw otherwise.
 */
#include "orvane/loading/formats/AssetFormatSound.h"

#include "orvane/log/Log.h"
#include "runtime/sound/SdlMixer.h"
#include "runtime/sound/SoundData.h"

#include <memory>
#include <utility>

namespace orvane {

bool AssetFormatSound::audioAvailable() {
    // The first result is kept for the whole process, so a failed open is not retried and the
    // warning is logged once.
    static const bool available = [] {
        const bool open = rt::SdlMixer::openAudio();
        if (!open)
            Log::use(LogClass("orvane.loading.formats.AssetFormatSound"))
                .warn("audio not available, sounds keep their bytes");
        return open;
    }();
    return available;
}

Asset AssetFormatSound::process(LoaderItem& loader) const {
    if (!audioAvailable()) {
        auto sound = std::make_shared<rt::SoundData>();
        sound->bytes = std::move(loader.content());
        return Asset::ofSound(std::move(sound));
    }
    return Asset::ofSound(rt::SdlMixer::decode(std::move(loader.content())));
}

} // namespace orvane
