/*
 * Each loop frame passes through nextFrame: the overlay takes the last draw count, touches, frame
 * events and animations advance while started, and the stage is drawn while rendering is on.
 * Screen drawing goes through painter_, or through one of two recorders when unchanged frames are
 * skipped. Drawing into bitmaps and textures uses painter_ as well, and every begin is closed by
 * end or, on an exception, by abandon. dispose unhooks the loop and renderer callbacks, which hold
 * a bare pointer to the scene.
 */
#include "runtime/display/Scene.h"

#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/FrameRecorder.h"
#include "runtime/display/ResizeEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StatsDisplay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rt {

namespace {
// One per thread and not owning: dispose clears it when it still points at the scene going away.
thread_local Scene* currentScene = nullptr;
}

// Members are initialised in declaration order, so the renderer is checked and the stage made
// before touches_ and painter_ are built from them.
Scene::Scene(std::shared_ptr<Renderer> renderer, RootFactory rootFactory, std::optional<Rectangle> viewPort)
    : renderer_(renderer ? std::move(renderer) : throw std::logic_error("Scene: a renderer is required")),
      rootFactory_(std::move(rootFactory)), stage_(std::make_shared<Stage>(kDesignWidth, kDesignHeight)),
      loop_(&Loop::current()), touches_(*stage_), painter_(*renderer_) {
    viewPort_ = viewPort ? *viewPort : Rectangle{0, 0, stage_->stageWidth(), stage_->stageHeight()};
    windowWidth_ = static_cast<int>(std::lround(viewPort_.width));
    windowHeight_ = static_cast<int>(std::lround(viewPort_.height));
    // Both callbacks capture this without keeping the scene alive, so dispose must remove them
    // before the scene goes.
    renderer_->onContextLost = [this] { handleContextLost(); };
    frameHandler_ = loop_->addFrameHandler([this](double seconds) { nextFrame(seconds); });
    makeCurrent();
}

Scene::~Scene() {
    dispose();
}

Scene* Scene::current() {
    return currentScene;
}

void Scene::makeCurrent() {
    currentScene = this;
    Renderer::setCurrent(renderer_);
}

void Scene::start() {
    if (disposed_)
        throw std::logic_error("Scene.start: the scene is disposed");
    // Set before the factory runs, so the factory and ROOT_CREATED listeners already see a started
    // scene. Once a root exists, a later start only turns the flags back on; a factory that
    // returned null is asked again.
    started_ = rendering_ = true;
    if (!root_ && rootFactory_) {
        root_ = rootFactory_();
        if (root_) {
            stage_->addChild(root_);
            dispatchEventWith(Event::ROOT_CREATED);
        }
    }
}

void Scene::stop(bool suspendRendering) {
    started_ = false;
    // Assigned rather than only cleared: stop() after stop(true) turns drawing back on.
    rendering_ = !suspendRendering;
}

void Scene::setWindowSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::logic_error("setWindowSize: the size must be positive");
    windowWidth_ = width;
    windowHeight_ = height;
    const double sw = stage_->stageWidth(), sh = stage_->stageHeight();
    // The smaller ratio fits both sides. A 1920 × 1080 window gives min(1.78, 0.5625) = 0.5625, so
    // the viewport is 607.5 × 1080 at x = 656.25, y = 0.
    const double scale = std::min(width / sw, height / sh);
    viewPort_ = Rectangle{(width - sw * scale) / 2, (height - sh * scale) / 2, sw * scale, sh * scale};
    // Sent after the viewport is updated, so listeners can already convert coordinates with the
    // new one.
    ResizeEvent event(width, height);
    stage_->dispatchEvent(event);
}

void Scene::setViewPort(const Rectangle& viewPort) {
    // An empty viewport would make windowToStage divide by zero. The window size stays as it was,
    // and the next setWindowSize replaces this viewport.
    if (viewPort.isEmpty())
        throw std::logic_error("setViewPort: the viewport is empty");
    viewPort_ = viewPort;
}

double Scene::contentScaleFactor() const {
    // Uses the width alone, so a viewport of another aspect ratio gives the horizontal factor. A
    // 540 pixel wide viewport on a back buffer factor of 2 gives 540 / 1080 * 2 = 1.
    return viewPort_.width / stage_->stageWidth() * renderer_->contentScaleFactor();
}

Point Scene::windowToStage(double x, double y) const {
    // Not clamped: a point in the letterbox bars gives coordinates outside the stage. With the
    // viewport at x = 656.25 and 607.5 wide, window x = 960 becomes stage x = 540.
    return {(x - viewPort_.x) * stage_->stageWidth() / viewPort_.width,
            (y - viewPort_.y) * stage_->stageHeight() / viewPort_.height};
}

void Scene::nextFrame(double seconds) {
    if (disposed_)
        return;
    // Runs before this frame is drawn, so the count belongs to the last frame drawn; the overlay
    // keeps counting while the scene is stopped.
    if (stats_)
        stats_->frame(seconds, lastDrawCount_);
    if (started_)
        advanceTime(seconds);
    // Read after advanceTime because a listener may have stopped or disposed the scene meanwhile.
    if (rendering_)
        render();
}

void Scene::advanceTime(double seconds) {
    // With several scenes on a thread, textures made and fonts looked up by this frame's listeners
    // must go to this one.
    makeCurrent();
    touches_.advanceTime(seconds);
    stage_->advanceTime(seconds);
    juggler_.advanceTime(seconds);
}

void Scene::render() {
    // contextValid_ never returns to true, so screen drawing stays off after a loss while
    // advanceTime goes on.
    if (!contextValid_ || disposed_)
        return;
    RenderTarget target;
    target.kind = RenderTarget::Kind::screen;
    target.width = windowWidth_;
    target.height = windowHeight_;
    target.viewPort = viewPort_;
    target.projection = Rectangle{0, 0, stage_->stageWidth(), stage_->stageHeight()};
    target.clearColor = stage_->color();
    target.clearAlpha = 1;
    if (skipUnchanged_) {
        renderRecorded(target);
        return;
    }
    painter_.begin(target, nullptr);
    try {
        painter_.renderObject(*stage_);
        if (stats_)
            painter_.renderObject(*stats_);
        painter_.end();
    } catch (...) {
        painter_.abandon();
        throw;
    }
    lastDrawCount_ = painter_.drawCount();
    ++framesDrawn_;
}

void Scene::renderRecorded(const RenderTarget& target) {
    // Painting here fills only the recorder; the renderer draws when the recording is replayed.
    Painter& painter = *recordingPainters_[recording_];
    painter.begin(target, nullptr);
    try {
        painter.renderObject(*stage_);
        if (stats_)
            painter.renderObject(*stats_);
        painter.end();
    } catch (...) {
        painter.abandon();
        throw;
    }
    const FrameRecorder& frame = *recorders_[recording_];
    // Read after painting, so a texture changed while the stage was painted already counts as a
    // difference.
    const std::uint64_t version = renderer_->contentVersion();
    if (drawnValid_ && version == drawnVersion_ && frame.sameFrameAs(*recorders_[1 - recording_])) {
        // No swap here: the other recorder must keep the frame last drawn, and this one is
        // recorded over next time.
        ++framesSkipped_;
        return;
    }
    // Cleared until the replay succeeds: if it throws, the next frame is drawn rather than
    // compared with one that never finished.
    drawnValid_ = false;
    frame.replay();
    lastDrawCount_ = painter.drawCount();
    ++framesDrawn_;
    drawnVersion_ = version;
    drawnValid_ = true;
    recording_ = 1 - recording_;
}

void Scene::setShowStats(bool on) {
    if (on && !stats_)
        stats_ = std::make_shared<StatsDisplay>();
    else if (!on)
        stats_.reset();
}

void Scene::setSkipUnchangedFrames(bool on) {
    skipUnchanged_ = on;
    // Frames drawn while skipping is off are not recorded. Without this, drawing A recorded, B
    // directly and then A again would match the old record and leave B on screen.
    drawnValid_ = false;
    if (on && !recorders_[0]) {
        for (int i = 0; i < 2; ++i) {
            recorders_[i] = std::make_unique<FrameRecorder>(*renderer_);
            recordingPainters_[i] = std::make_unique<Painter>(*recorders_[i]);
        }
    }
}

std::shared_ptr<BitmapData> Scene::drawToBitmapData(DisplayObject& object, std::shared_ptr<BitmapData> out,
                                                    std::uint32_t color, double alpha) {
    const double ratioH = viewPort_.width / stage_->stageWidth();
    const double ratioV = viewPort_.height / stage_->stageHeight();
    const double scale = renderer_->contentScaleFactor();
    Rectangle area;
    int width = 0, height = 0;
    const bool whole = &object == stage_.get();
    if (whole) {
        // A viewport starting left of or above the window moves the area's origin: x = -100 at 2
        // pixels a point starts at 50.
        area.x = viewPort_.x < 0 ? -viewPort_.x / ratioH : 0;
        area.y = viewPort_.y < 0 ? -viewPort_.y / ratioV : 0;
        width = out ? static_cast<int>(out->width) : static_cast<int>(std::lround(viewPort_.width * scale));
        height = out ? static_cast<int>(out->height) : static_cast<int>(std::lround(viewPort_.height * scale));
    } else {
        // The object in its parent's coordinates: its bounds, or its mask's.
        const Matrix toParent = object.transformationMatrix();
        Rectangle bounds;
        if (const auto& mask = object.mask()) {
            // A mask without a parent is placed in the object's own coordinates, so its own matrix
            // already leads to the object.
            const Matrix maskToObject =
                mask->parent() ? mask->getTransformationMatrix(&object) : mask->transformationMatrix();
            bounds = mask->boundsWith(maskToObject.then(toParent));
        } else {
            bounds = object.boundsWith(toParent);
        }
        area.x = bounds.x;
        area.y = bounds.y;
        // Rounded up so that a partly covered last pixel is kept.
        width = out ? static_cast<int>(out->width) : static_cast<int>(std::ceil(bounds.width * ratioH * scale));
        height = out ? static_cast<int>(out->height) : static_cast<int>(std::ceil(bounds.height * ratioV * scale));
    }
    if (width <= 0 || height <= 0)
        throw std::logic_error("drawToBitmapData: the object has no area to draw");
    // Taken back from whole pixels, so the scale stays exact: bounds 100.3 wide at 0.5625 need 57
    // pixels, which cover 101.33 points. A given bitmap therefore crops or extends the area and
    // never stretches the object.
    area.width = width / (ratioH * scale);
    area.height = height / (ratioV * scale);
    if (!out)
        out = std::make_shared<BitmapData>();

    RenderTarget target;
    target.kind = RenderTarget::Kind::bitmap;
    target.width = width;
    target.height = height;
    target.projection = area;
    target.clearColor = color & 0xFFFFFF;
    target.clearAlpha = std::clamp(alpha, 0.0, 1.0);
    painter_.begin(target, whole ? nullptr : object.parent());
    try {
        painter_.renderRoot(object);
        // Batched triangles must reach the renderer before the read, which returns only what is
        // drawn so far, and the read must come before the frame ends.
        painter_.flush();
        renderer_->readPixels(*out);
        painter_.end();
    } catch (...) {
        painter_.abandon();
        throw;
    }
    return out;
}

void Scene::drawToTexture(DisplayObject& object, const std::shared_ptr<Texture>& target, std::uint32_t color,
                          double alpha) {
    if (!target || target->isDisposed())
        throw std::logic_error("drawToTexture: no texture to draw into");
    const ConcreteTexture& root = target->root();
    // The second test refuses a texture whose root is another one, since the draw would clear and
    // fill the whole root.
    if (!root.layout().renderTarget || &root != target.get())
        throw std::logic_error("drawToTexture: the texture was not made to be drawn into");
    RenderTarget t;
    t.kind = RenderTarget::Kind::texture;
    t.texture = root.gpuHandle();
    t.width = root.layout().width;
    t.height = root.layout().height;
    t.projection = Rectangle{0, 0, root.width(), root.height()};
    t.clearColor = color & 0xFFFFFF;
    t.clearAlpha = std::clamp(alpha, 0.0, 1.0);
    painter_.begin(t, object.parent());
    try {
        painter_.renderRoot(object);
        painter_.end();
    } catch (...) {
        painter_.abandon();
        throw;
    }
}

void Scene::registerBitmapFont(std::shared_ptr<BitmapFont> font, std::string name) {
    if (!font)
        throw std::logic_error("registerBitmapFont: the font is null");
    if (name.empty())
        name = font->name();
    if (name.empty())
        throw std::logic_error("registerBitmapFont: the font has no name");
    // A replaced font only loses this reference; it is not disposed.
    fonts_[std::move(name)] = std::move(font);
}

std::shared_ptr<BitmapFont> Scene::getBitmapFont(std::string_view name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

void Scene::unregisterBitmapFont(std::string_view name, bool dispose) {
    auto it = fonts_.find(name);
    if (it == fonts_.end())
        return;
    // Disposes the font for every other holder too, including the same font registered under a
    // second name.
    if (dispose)
        it->second->dispose();
    fonts_.erase(it);
}

void Scene::handleContextLost() {
    if (!contextValid_)
        return;
    // Set before the dispatch, so listeners see the loss and a repeated report sends no second
    // event.
    contextValid_ = false;
    dispatchEventWith(Event::CONTEXT_LOST);
}

void Scene::dispose() {
    if (disposed_)
        return;
    // Set first so that a second call, from the destructor or from a listener while the stage is
    // disposed, returns at once.
    disposed_ = true;
    started_ = rendering_ = false;
    loop_->removeFrameHandler(frameHandler_);
    renderer_->onContextLost = nullptr;
    stage_->dispose();
    fonts_.clear();
    removeEventListeners();
    if (currentScene == this)
        currentScene = nullptr;
}

void Scene::setMouseCursor(MouseCursor cursor) {
    if (cursor == mouseCursor_)
        return;
    // Stored before the callback, which can then read the new cursor.
    mouseCursor_ = cursor;
    if (mouseCursorChanged)
        mouseCursorChanged();
}

} // namespace rt
