// The runtime's touch input mode, for the whole process: with touch points every finger on the
// screen is a touch of its own; with none, touches arrive as the mouse does: the first finger down
// is touch 0 and the other fingers are ignored until it lifts. The window reads it as fingers come.
#pragma once

namespace rt {

class TouchInput {
public:
    enum class Mode { none, touchPoint };

    TouchInput() = delete;

    static Mode mode() { return mode_; }
    static void setMode(Mode mode) { mode_ = mode; }

private:
    static inline Mode mode_ = Mode::touchPoint;
};

} // namespace rt
