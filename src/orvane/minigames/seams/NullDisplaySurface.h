// A surface for headless runs: the recording null renderer and a native stage of its own.
#pragma once

#include "orvane/minigames/seams/DisplaySurface.h"

namespace rt {
class NullRenderer;
}

namespace orvane {

class NullDisplaySurface : public DisplaySurface {
public:
    NullDisplaySurface();
    ~NullDisplaySurface() override;

    std::shared_ptr<rt::Renderer> renderer() override;
    std::shared_ptr<rt::EventDispatcher> nativeStage() override { return nativeStage_; }
    std::string driverInfo() const override { return "null renderer"; }

    // The renderer itself, to count what was drawn.
    const std::shared_ptr<rt::NullRenderer>& nullRenderer() const { return renderer_; }

private:
    std::shared_ptr<rt::NullRenderer> renderer_;
    std::shared_ptr<rt::EventDispatcher> nativeStage_;
};

} // namespace orvane
