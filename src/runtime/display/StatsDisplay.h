// The display's statistics overlay: frames per second, the draw calls of the last frame drawn and
// the memory the process holds, in three short lines of a built-in pixel font over a dark box at
// the stage's top left. The scene draws it above everything when asked; it is on no display list.
#pragma once

#include "runtime/display/DisplayObjectContainer.h"

#include <cstddef>
#include <memory>
#include <string>

namespace rt {

class Mesh;
class Quad;

class StatsDisplay : public DisplayObjectContainer {
public:
    // The figures are taken again this often.
    static constexpr double kUpdateSeconds = 0.5;
    // Stage points per pixel of the font.
    static constexpr double kPixel = 6;

    StatsDisplay();

    // One frame of that many seconds, after a frame drawn with that many draw calls.
    void frame(double seconds, std::size_t drawCalls);

    double fps() const { return fps_; }
    std::size_t drawCalls() const { return drawCalls_; }
    // Resident memory of the process, in megabytes (0 where the system does not tell).
    double memoryMB() const { return memoryMB_; }
    // "FPS 60.0", "DRW 12" and "MEM 85.3", one a line.
    const std::string& text() const { return text_; }

    // The resident memory of the process right now, in megabytes.
    static double residentMemoryMB();

private:
    void rebuild();

    std::shared_ptr<Quad> back_;
    std::shared_ptr<Mesh> glyphs_;
    double elapsed_ = 0;
    int frames_ = 0;
    double fps_ = 0;
    std::size_t drawCalls_ = 0;
    double memoryMB_ = 0;
    std::string text_;
};

} // namespace rt
