// Shared set-up of the headless display tests: a manual-clock loop, a recording renderer and a
// scene on them, and plain textures.
#pragma once

#include "common/ManualLoop.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <memory>

namespace display_test {

class SceneTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::shared_ptr<rt::NullRenderer> renderer = std::make_shared<rt::NullRenderer>();
    rt::Scene scene{renderer};
    rt::Stage& stage = *scene.stage();

    // A texture of a size in pixels, uploaded (the loop has run).
    std::shared_ptr<rt::ConcreteTexture> texture(int width, int height, double scale = 1) {
        rt::TextureOptions options;
        options.scale = scale;
        auto t = rt::Texture::fromBitmapData(rt::BitmapCodec::filled(static_cast<std::uint32_t>(width),
                                                                     static_cast<std::uint32_t>(height), 0xFFFFFF, 255),
                                             options, nullptr, renderer);
        loop.flush();
        return t;
    }
};

} // namespace display_test
