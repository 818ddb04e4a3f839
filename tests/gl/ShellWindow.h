// The shell's display on a phone-sized offscreen window, for the shell's screenshots.
#pragma once

#include "GLTestSupport.h"
#include "orvane/minigames/seams/RendererSurface.h"

#include <memory>
#include <string>
#include <utility>

namespace gl_test {

// The display draws through the window's GL context.
inline std::shared_ptr<orvane::DisplaySurface> windowSurface(std::shared_ptr<rt::GLRenderer> renderer) {
    return std::make_shared<orvane::RendererSurface>(std::move(renderer), "GL");
}

inline rt::WindowOptions phoneWindow() {
    rt::WindowOptions options = offscreenWindow();
    options.width = 540;
    options.height = 960;
    return options;
}

} // namespace gl_test
