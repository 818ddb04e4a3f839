/*
 * Adds track sounds to the shell's sounds, doing nothing while there is no effects group.
 */
#include "match3/controller/app/CSounds.h"

#include "match3/controller/app/CMain.h"
#include "orvane/sound/SoundGroup.h"
#include "orvane/sound/SoundTransform.h"

namespace match3 {

CSounds::CSounds(CMain* cmain) : MiniGameSound(cmain) {}

void CSounds::playTrackSound(const std::string& sound, double volume) {
    if (!fx())
        return;
    // Stays empty at volume 1; "door" at 0.5 loads "track/door" with a transform of 0.5.
    std::optional<orvane::SoundTransform> transform;
    if (volume != 1)
        transform = orvane::SoundTransform{volume};
    fx()->loadAndPlay("track/" + sound, 0, 0, transform);
}

} // namespace match3
