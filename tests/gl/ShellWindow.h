// The shell's display on a phone-sized offscreen window, for the shell's screenshots.
#pragma once

#include "GLTestSupport.h"
#include "orvane/minigames/seams/DisplaySurface.h"

#include <memory>
#include <string>

namespace gl_test {

// The display draws through the window's GL context.
class WindowSurface : public orvane::DisplaySurface {
public:
    explicit WindowSurface(std::shared_ptr<rt::GLRenderer> renderer) : renderer_(std::move(renderer)) {}
    std::shared_ptr<rt::Renderer> renderer() override { return renderer_; }
    std::string driverInfo() const override { return "GL"; }

private:
    std::shared_ptr<rt::GLRenderer> renderer_;
};

inline rt::WindowOptions phoneWindow() {
    rt::WindowOptions options = offscreenWindow();
    options.width = 540;
    options.height = 960;
    return options;
}

} // namespace gl_test
