// How the game's window is made: title, size in window points, and whether it is shown at all.
#pragma once

#include <string>

namespace rt {

struct WindowOptions {
    std::string title = "Game";
    // Half the design size; the program multiplies it by its --scale.
    int width = 540;
    int height = 960;
    // SDL's offscreen driver: nothing is shown and no display is needed (tests, CI, screenshots).
    bool offscreen = false;
    bool resizable = true;
    // Swaps wait for the screen's refresh; off, the loop alone paces the frames.
    bool vsync = false;
    // A window larger than the usable area of the screen it opens on is shrunk to fit it, keeping
    // its proportions. Never with the offscreen driver, which has no real screen.
    bool fitScreen = false;
};

} // namespace rt
