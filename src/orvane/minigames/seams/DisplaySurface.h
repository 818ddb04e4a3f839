// Where the GPU display draws: the renderer of the window's GL context (or a headless one), the
// native stage of the window's own pointer events, and the hand-over of the window's input to the
// display. The game program makes the windowed one; NullDisplaySurface draws nothing.
#pragma once

#include <memory>
#include <string>

namespace rt {
class EventDispatcher;
class Renderer;
class Scene;
} // namespace rt

namespace orvane {

class DisplaySurface {
public:
    DisplaySurface() = default;
    virtual ~DisplaySurface() = default;
    DisplaySurface(const DisplaySurface&) = delete;
    DisplaySurface& operator=(const DisplaySurface&) = delete;

    // Throws when no GPU context can be had.
    virtual std::shared_ptr<rt::Renderer> renderer() = 0;
    // Null where the window has none.
    virtual std::shared_ptr<rt::EventDispatcher> nativeStage() { return nullptr; }
    // Input and size go to the scene from now on; null takes them away.
    virtual void attach(rt::Scene*) {}
    // The GPU driver's description, for the log.
    virtual std::string driverInfo() const = 0;
};

} // namespace orvane
