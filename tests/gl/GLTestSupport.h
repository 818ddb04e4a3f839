// Shared set-up of the tests that draw through a real GL context: a manual-clock loop, an
// offscreen window with its ES 2.0 context, the GL renderer and a scene on them, and reading back
// what a tree draws.
#pragma once

#include "common/ManualLoop.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/gl/GLRenderer.h"
#include "runtime/platform/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace gl_test {

inline rt::WindowOptions offscreenWindow() {
    rt::WindowOptions options;
    options.offscreen = true;
    options.width = 216;
    options.height = 384;
    return options;
}

// The channels of a pixel read back as 0xRRGGBBAA, each within tolerance.
inline ::testing::AssertionResult pixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X is not 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class GLTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    rt::Window window{offscreenWindow()};
    std::shared_ptr<rt::GLRenderer> renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    rt::Scene scene{renderer};
    rt::Stage& stage = *scene.stage();

    // A tree on the stage whose bounds start at the stage's origin: a size × size backdrop of the
    // colour (transparent when alpha is 0), read back at one pixel per point.
    std::shared_ptr<rt::DisplayObjectContainer> canvas(double size, std::uint32_t color = 0, double alpha = 1) {
        auto root = stage.addChild(std::make_shared<rt::DisplayObjectContainer>());
        auto back = root->addChild(std::make_shared<rt::Quad>(size, size, color));
        back->setAlpha(alpha);
        backdrops_.push_back(back);
        return root;
    }
    rt::BitmapData read(rt::DisplayObject& root) { return *scene.drawToBitmapData(root); }

    // A texture of the bitmap, uploaded (the loop has run).
    std::shared_ptr<rt::ConcreteTexture> texture(const rt::BitmapData& bitmap, rt::TextureOptions options = {}) {
        auto t = rt::Texture::fromBitmapData(bitmap, options, nullptr, renderer);
        loop.flush();
        return t;
    }

private:
    std::vector<std::shared_ptr<rt::Quad>> backdrops_;
};

} // namespace gl_test
