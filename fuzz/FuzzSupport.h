// What the display readers need around them in a fuzz target: a loop on a manual clock made
// current, a null renderer with a scene over it, and plain textures of a size.
#pragma once

#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Texture.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"

#include <cstdint>
#include <memory>

namespace fuzzing {

class DisplaySupport {
public:
    DisplaySupport() : clock_(std::make_shared<rt::ManualClock>()), loop_(clock_) { rt::Loop::setCurrent(&loop_); }
    DisplaySupport(const DisplaySupport&) = delete;
    DisplaySupport& operator=(const DisplaySupport&) = delete;

    rt::Loop& loop() { return loop_; }
    rt::Scene& scene() { return scene_; }
    void flush() { loop_.advance(0); }

    std::shared_ptr<rt::ConcreteTexture> texture(std::uint32_t width, std::uint32_t height, double scale = 1) {
        rt::TextureOptions options;
        options.scale = scale;
        auto made = rt::Texture::fromBitmapData(rt::BitmapCodec::filled(width, height, 0xFFFFFF, 255), options, nullptr,
                                                renderer_);
        flush();
        return made;
    }

private:
    std::shared_ptr<rt::ManualClock> clock_;
    rt::Loop loop_;
    std::shared_ptr<rt::NullRenderer> renderer_ = std::make_shared<rt::NullRenderer>();
    rt::Scene scene_{renderer_};
};

// Made once per process: fuzz targets run for many inputs.
inline DisplaySupport& display() {
    static DisplaySupport* support = new DisplaySupport();
    return *support;
}

} // namespace fuzzing
