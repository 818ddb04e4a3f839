// Raw pointer input to touch events: queued as it arrives, dispatched on the next frame with that
// frame's timestamp. The mouse is touch 0; with simulated multitouch, ctrl adds touch 1 mirrored
// through the stage's centre (a pinch). Raw finger ids must differ from those two.
#pragma once

#include "runtime/display/Touch.h"
#include "runtime/display/TouchPhase.h"

#include <memory>
#include <vector>

namespace rt {

class DisplayObject;
class Stage;

class TouchProcessor {
public:
    static constexpr int kMouseId = 0;
    static constexpr int kMirrorId = 1;

    explicit TouchProcessor(Stage& stage) : stage_(&stage) {}

    // Coordinates in stage points. Stationary is not an input phase and is ignored, as are moves
    // and ends of touches that never began.
    void enqueue(int id, TouchPhase phase, double x, double y, double pressure = 1, double width = 1,
                 double height = 1);
    void mouseDown(double x, double y);
    void mouseMove(double x, double y);
    void mouseUp(double x, double y);
    // The keys reported with every event; ctrl also drives the mirrored touch.
    void setModifierKeys(bool shift, bool ctrl);
    bool simulateMultitouch() const { return simulateMultitouch_; }
    void setSimulateMultitouch(bool on);

    // Ends every touch at once, as cancelled (the window lost focus).
    void cancelTouches();
    // Advances the touch clock and dispatches what was queued since the last frame: one event per
    // round, a touch that changed twice starting a second round.
    void advanceTime(double seconds);

    double elapsed() const { return elapsed_; }
    int numCurrentTouches() const { return static_cast<int>(current_.size()); }
    const std::vector<Touch>& currentTouches() const { return current_; }

private:
    struct Input {
        int id;
        TouchPhase phase;
        double x, y, pressure, width, height;
    };

    Touch* find(int id);
    void apply(const Input& input, std::vector<std::shared_ptr<DisplayObject>>& hoverEnds);
    void dispatch(const std::vector<std::shared_ptr<DisplayObject>>& hoverEnds);
    std::shared_ptr<DisplayObject> hit(double x, double y);
    Point mirrored(double x, double y) const;

    Stage* stage_;
    std::vector<Input> queue_;
    std::vector<Touch> current_;
    double elapsed_ = 0;
    bool shift_ = false;
    bool ctrl_ = false;
    bool simulateMultitouch_ = false;
    bool mouseDown_ = false;
    bool mirrorActive_ = false;
    double mouseX_ = 0, mouseY_ = 0;
};

} // namespace rt
