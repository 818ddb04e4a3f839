// The GPU display of the game's window: the window's GL renderer, its own pointer events, and the
// window's input handed to the display once it starts.
#pragma once

#include "orvane/minigames/seams/DisplaySurface.h"

#include <memory>

namespace rt {
class GLRenderer;
class Window;
} // namespace rt

namespace pwk {

class WindowSurface : public orvane::DisplaySurface {
public:
    // The window must outlive the surface.
    explicit WindowSurface(rt::Window& window);
    ~WindowSurface() override;

    std::shared_ptr<rt::Renderer> renderer() override;
    std::shared_ptr<rt::EventDispatcher> nativeStage() override;
    void attach(rt::Scene* scene) override;
    std::string driverInfo() const override;

private:
    rt::Window& window_;
    std::shared_ptr<rt::GLRenderer> renderer_;
};

} // namespace pwk
