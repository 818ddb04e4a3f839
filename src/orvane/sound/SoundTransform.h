// The volume a sound is played at, 0 to 1.
#pragma once

namespace orvane {

struct SoundTransform {
    double volume = 1;
};

} // namespace orvane
