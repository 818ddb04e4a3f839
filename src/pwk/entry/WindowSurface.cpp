/*
 * Forwards the display's requests to the window and makes the GL renderer on first demand, keeping
 * it so that later calls share it.
 */
#include "pwk/entry/WindowSurface.h"

#include "runtime/gl/GLRenderer.h"
#include "runtime/platform/Window.h"

namespace pwk {

WindowSurface::WindowSurface(rt::Window& window) : window_(window) {}

WindowSurface::~WindowSurface() {
    // Takes the scene off the window, which outlives this surface.
    window_.attach(nullptr);
}

std::shared_ptr<rt::Renderer> WindowSurface::renderer() {
    if (!renderer_)
        renderer_ = std::make_shared<rt::GLRenderer>(window_.presenter());
    return renderer_;
}

std::shared_ptr<rt::EventDispatcher> WindowSurface::nativeStage() {
    return window_.nativeStage();
}

void WindowSurface::attach(rt::Scene* scene) {
    window_.attach(scene);
}

// Until renderer() has been called, the text names the video driver alone.
std::string WindowSurface::driverInfo() const {
    return window_.videoDriver() + (renderer_ ? ", " + renderer_->deviceName() : std::string());
}

} // namespace pwk
