/*
 * Sets up an offscreen window, renderer, scene and assets on a private loop, then draws one named
 * scene per take() call. The private loop becomes current before anything else is built and stays
 * so until teardown, which runs in reverse order of construction and then puts back the loop that
 * was current before.
 */
#include "screenshot/Capture.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/gl/GLRenderer.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"
#include "runtime/platform/Window.h"
#include "screenshot/SceneAssets.h"
#include "screenshot/ScreenshotScenes.h"

namespace screenshot {

Capture::Capture(const std::filesystem::path& assets)
    : clock_(std::make_shared<rt::ManualClock>()), loop_(std::make_unique<rt::Loop>(clock_)),
      previous_(&rt::Loop::current()) {
    rt::Loop::setCurrent(loop_.get());
    try {
        rt::WindowOptions options;
        options.offscreen = true;
        options.title = "screenshot";
        window_ = std::make_unique<rt::Window>(options);
        renderer_ = std::make_shared<rt::GLRenderer>(window_->presenter());
        scene_ = std::make_unique<rt::Scene>(renderer_);
        assets_ = std::make_unique<SceneAssets>(assets, renderer_);
        loop_->advance(0); // the uploads complete
    } catch (...) {
        // The destructor does not run when a constructor throws, so the same teardown is repeated
        // here before rethrowing.
        assets_.reset();
        scene_.reset();
        renderer_.reset();
        window_.reset();
        rt::Loop::setCurrent(previous_);
        throw;
    }
}

Capture::~Capture() {
    assets_.reset();
    scene_.reset();
    renderer_.reset();
    window_.reset();
    // previous_ is read after loop_ is built, so it can be that same loop; null then avoids
    // leaving a destroyed loop current.
    rt::Loop::setCurrent(previous_ == loop_.get() ? nullptr : previous_);
}

rt::BitmapData Capture::take(std::string_view name) {
    auto root = ScreenshotScenes::build(name, *assets_);
    scene_->stage()->addChild(root);
    loop_->advance(0);
    // The bitmap is copied into the return value before this guard detaches the root, so the next
    // take() starts without it.
    struct Remove {
        rt::DisplayObject& root;
        ~Remove() { root.removeFromParent(true); }
    } remove{*root};
    return *scene_->drawToBitmapData(*root);
}

} // namespace screenshot
