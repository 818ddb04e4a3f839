// A display surface over a renderer that is already made, such as an offscreen window's, with no
// native input of its own.
#pragma once

#include "orvane/minigames/seams/DisplaySurface.h"

#include <memory>
#include <string>
#include <utility>

namespace orvane {

class RendererSurface : public DisplaySurface {
public:
    RendererSurface(std::shared_ptr<rt::Renderer> renderer, std::string driver)
        : renderer_(std::move(renderer)), driver_(std::move(driver)) {}

    std::shared_ptr<rt::Renderer> renderer() override { return renderer_; }
    std::string driverInfo() const override { return driver_; }

private:
    std::shared_ptr<rt::Renderer> renderer_;
    std::string driver_;
};

} // namespace orvane
