// The meta-game's sounds: the shell's, and the track's sounds that story steps ask for.
#pragma once

#include "orvane/minigames/MiniGameSound.h"

#include <string>

namespace match3 {

class CMain;

class CSounds : public orvane::MiniGameSound {
public:
    explicit CSounds(CMain* cmain);

    // "track/" + sound, loaded into the effects group and played once from the start; a volume
    // other than 1 goes with it.
    void playTrackSound(const std::string& sound, double volume = 1);
};

} // namespace match3
