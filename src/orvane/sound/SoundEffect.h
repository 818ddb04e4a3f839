// One playable effect: the sound's name in the asset cache, its volume (a transform only when not
// 1), the start offset, the loop count, and whether it may overlap itself.
#pragma once

#include "orvane/sound/SoundTransform.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

class SoundEffect {
public:
    explicit SoundEffect(std::string name, double volume = 1, bool once = false, double startAt = 0,
                         std::uint32_t loops = 0)
        : name(std::move(name)), once(once), startAt(startAt), loops(loops) {
        if (volume != 1)
            transform = SoundTransform{volume};
    }

    std::string name;
    std::optional<SoundTransform> transform;
    // Players do not start it while a sound of the same name plays.
    bool once = false;
    double startAt = 0; // ms into the sound
    std::uint32_t loops = 0;
};

} // namespace orvane
