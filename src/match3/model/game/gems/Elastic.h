// The spring offset of a gem's image: the wobble after landings and blasts.
#pragma once

namespace match3 {

class Elastic {
public:
    // The spring is moving.
    bool isDynamic = false;
    // Image offset in cell units.
    double x = 0;
    double y = 0;
    // Speed at which the offset returns towards rest; grows while the spring moves.
    double vr = 0;
    double vx = 0;
    double vy = 0;
};

} // namespace match3
