// The display's main object: the stage (1080 × 1920, letterboxed into the window), root view,
// renderer, touch processor and animation clock, advanced once per loop frame; also draws objects
// into bitmaps and textures and holds the bitmap fonts registered by name.
#pragma once

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/MouseCursor.h"
#include "runtime/display/Painter.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/TouchProcessor.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct BitmapData;
class BitmapFont;
class DisplayObject;
class FrameRecorder;
class Renderer;
class Stage;
class StatsDisplay;
class Texture;

class Scene : public EventDispatcher {
public:
    static constexpr double kDesignWidth = 1080;
    static constexpr double kDesignHeight = 1920;
    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;

    // Without a viewport the stage is drawn at 1:1 until setWindowSize letterboxes it. The new
    // scene becomes the current one.
    explicit Scene(std::shared_ptr<Renderer> renderer, RootFactory rootFactory = nullptr,
                   std::optional<Rectangle> viewPort = std::nullopt);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene new textures and font look-ups go to; null when none exists.
    static Scene* current();
    void makeCurrent();

    Renderer& renderer() { return *renderer_; }
    const std::shared_ptr<Stage>& stage() const { return stage_; }
    // Made by the factory at the first start and put on the stage ("rootCreated" follows).
    const std::shared_ptr<DisplayObject>& root() const { return root_; }
    Juggler& juggler() { return juggler_; }
    TouchProcessor& touchProcessor() { return touches_; }
    bool simulateMultitouch() const { return touches_.simulateMultitouch(); }
    void setSimulateMultitouch(bool on) { touches_.setSimulateMultitouch(on); }

    // Frames run while started; a stopped scene keeps drawing unless rendering is suspended.
    void start();
    void stop(bool suspendRendering = false);
    bool isStarted() const { return started_; }

    // The window's size in pixels: the stage is scaled to fit it, centred, and the stage receives
    // "resize" with the window's size.
    void setWindowSize(int width, int height);
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // Where the stage is drawn in the window, in pixels.
    const Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const Rectangle& viewPort);
    // Window pixels per stage point.
    double contentScaleFactor() const;
    Point windowToStage(double x, double y) const;

    // One frame: touches, frame events, animations, then drawing (each when due).
    void nextFrame(double seconds);
    void advanceTime(double seconds);
    void render();
    // Draw calls of the last frame drawn.
    std::size_t lastDrawCount() const { return lastDrawCount_; }

    // The statistics overlay (frames per second, draw calls, memory), drawn above the stage while on.
    bool showStats() const { return stats_ != nullptr; }
    void setShowStats(bool on);
    const StatsDisplay* stats() const { return stats_.get(); }
    // The renderer's GPU error checks after every operation.
    void setErrorChecking(bool on) { renderer_->setErrorChecking(on); }
    bool errorChecking() const { return renderer_->errorChecking(); }
    // Frames that would draw the same as the frame before, over the same textures, are left
    // undrawn (nothing is presented); each frame is first recorded to tell.
    bool skipUnchangedFrames() const { return skipUnchanged_; }
    void setSkipUnchangedFrames(bool on);
    // Screen frames drawn and left undrawn since the scene began.
    std::size_t framesDrawn() const { return framesDrawn_; }
    std::size_t framesSkipped() const { return framesSkipped_; }

    // A bitmap of the object as it is drawn (of the whole stage for the stage), at window pixels:
    // the object's bounds in its parent (its mask's bounds when it has a mask) give the area. The
    // buffer is offscreen, so objects larger than the stage are drawn whole. The background is
    // color at alpha. Draws into out when given (at its size).
    std::shared_ptr<BitmapData> drawToBitmapData(DisplayObject& object, std::shared_ptr<BitmapData> out = nullptr,
                                                 std::uint32_t color = 0, double alpha = 0);
    // Draws the object into a texture made with Texture::empty, in its parent's coordinates.
    void drawToTexture(DisplayObject& object, const std::shared_ptr<Texture>& target, std::uint32_t color = 0,
                       double alpha = 0);

    // Fonts by name (the font's own name when none is given); a later one replaces an earlier.
    void registerBitmapFont(std::shared_ptr<BitmapFont> font, std::string name = {});
    std::shared_ptr<BitmapFont> getBitmapFont(std::string_view name) const;
    void unregisterBitmapFont(std::string_view name, bool dispose = true);

    // The pointer's look that the display's controls ask for while hovered; the window shows it
    // (beside the classic layer's own hand cursor).
    MouseCursor mouseCursor() const { return mouseCursor_; }
    void setMouseCursor(MouseCursor cursor);
    // Called after each change of the cursor.
    std::function<void()> mouseCursorChanged;

    // False once the renderer reported a lost GPU context ("contextLost" was dispatched).
    bool contextValid() const { return contextValid_; }

    // Stops, disposes the stage and its children, forgets the fonts; also done by the destructor.
    void dispose();

private:
    void handleContextLost();
    void renderRecorded(const RenderTarget& target);

    std::shared_ptr<Renderer> renderer_;
    RootFactory rootFactory_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<DisplayObject> root_;
    Loop* loop_;
    FrameHandlerId frameHandler_ = 0;
    Juggler juggler_;
    TouchProcessor touches_;
    Painter painter_;
    Rectangle viewPort_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool started_ = false;
    bool rendering_ = false;
    bool contextValid_ = true;
    bool disposed_ = false;
    std::size_t lastDrawCount_ = 0;
    std::size_t framesDrawn_ = 0;
    std::size_t framesSkipped_ = 0;
    std::shared_ptr<StatsDisplay> stats_;
    bool skipUnchanged_ = false;
    // Two recorders with their painters: one records the frame, the other holds the frame drawn
    // before (drawn over textures of that version); they swap at each frame drawn.
    std::unique_ptr<FrameRecorder> recorders_[2];
    std::unique_ptr<Painter> recordingPainters_[2];
    int recording_ = 0;
    std::uint64_t drawnVersion_ = 0;
    bool drawnValid_ = false;
    MouseCursor mouseCursor_ = MouseCursor::automatic;
    std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>> fonts_;
};

} // namespace rt
