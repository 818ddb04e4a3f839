// The display host: starts the GPU display on its surface with the UI host's root, picks the design
// size every screen is laid out in and the scale from design units to pixels, turns the device's
// safe-area insets into design units, announces size changes, and on an installed app pauses the
// display in the background, resumes it 10 ms after the return and leaves after exitTime away.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/loop/Loop.h"
#include "runtime/signal/Signal.h"

#include <array>
#include <memory>
#include <vector>

namespace rt {
class DisplayObjectContainer;
namespace classic {
class Stage;
}
} // namespace rt

namespace orvane {

class DeviceAPI;
class DisplaySurface;
class OrvaneScene;

class MiniGameScene : public MiniGameController {
public:
    using Size = std::array<unsigned, 2>;
    static constexpr double RATIO_TOLERANCE = 0.01;
    static constexpr double RESUME_DELAY_MS = 10;

    explicit MiniGameScene(MiniGame* game);
    ~MiniGameScene() override;

    // The design size, and the stage size in pixels, after every change.
    rt::Signal<double, double> signalResized;
    rt::Signal<double, double> signalResizedStage;

    // Where the display draws; none makes the start fail.
    std::shared_ptr<DisplaySurface> surface;
    // Read when the display starts; setShowStats also shows or hides the overlay of a running display.
    bool showStats = false;
    bool enableErrorCheck = false;
    bool enableMultitouch = false;
    bool simulateMultitouch = false;
    bool skipUnchangedFrames = false;
    // Milliseconds in the background after which the game leaves.
    unsigned exitTime = 600000;
    // The safe-area insets in design units.
    Spacing spacing;
    // The design size.
    unsigned width = 0;
    unsigned height = 0;
    // The design sizes the game accepts; none: the design size is the pixel size.
    std::vector<Size> sizes;
    // Pixels per design unit: overall, horizontal and vertical.
    double scale = 1;
    double hScale = 1;
    double vScale = 1;

    // The display; null before setup and after stop.
    const std::shared_ptr<OrvaneScene>& instance() const { return instance_; }
    // The root view, once the display has made it.
    const std::shared_ptr<rt::DisplayObjectContainer>& root() const { return root_; }
    bool stopped() const { return stopped_; }

    // Empties the game's classic container, follows the stage's resizes and the device's turns,
    // and sizes the screen once.
    void init();
    // Fulfilled once the root exists; rejected when the display cannot start.
    Promise<void> promise() const { return started_.promise(); }
    Promise<void> setup() { return setupScene(); }
    void updateScreen();
    // The first call lets go of every listener and the display; later calls resolve at once.
    Promise<bool> stop();
    // Shuts the game down, then asks the device to close the app where it can.
    void exit();

    // The display's statistics overlay (frames per second, draw calls, memory), on or off.
    void setShowStats(bool on);

    // Not on an installed app.
    bool fullscreenAllowed() const;
    // This runtime's windows never show full screen: false, and a switch asked for is refused.
    bool fullscreen() const { return false; }
    void setFullscreen(bool on);

protected:
    virtual Promise<void> setupScene();

private:
    std::shared_ptr<DeviceAPI> device() const;
    void onRootCreated();
    void onDeactivate();
    void onActivate();
    void resume();
    void detach();
    void clearTimers();
    bool isApp() const;

    // What the listeners were added to.
    std::shared_ptr<DeviceAPI> listenedDevice_;
    std::shared_ptr<rt::classic::Stage> listenedStage_;
    std::shared_ptr<OrvaneScene> instance_;
    std::shared_ptr<rt::DisplayObjectContainer> root_;
    Deferred<void> started_;
    rt::ListenerId resizeListener_ = 0;
    rt::SlotId orientationSlot_ = 0;
    rt::SlotId deactivateSlot_ = 0;
    rt::SlotId activateSlot_ = 0;
    rt::TimerId exitTimer_ = 0;
    rt::TimerId resumeTimer_ = 0;
    bool attached_ = false;
    bool awaitingActivation_ = false;
    bool stopped_ = false;
};

} // namespace orvane
