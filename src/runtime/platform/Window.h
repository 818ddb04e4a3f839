// The platform half of the display: an SDL2 window with an OpenGL ES 2.0 context (through EGL),
// its events turned into the scene's input (mouse as touch 0, ctrl mirroring touch 1, keys on the
// stage) and the native stage's pointer events, resize and close, and the loop's waits spent on
// SDL's event queue.
#pragma once

#include "runtime/display/EventDispatcher.h"
#include "runtime/platform/WindowOptions.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace rt {

class Loop;
class Scene;

namespace classic {
class Stage;
class StageView;
} // namespace classic

class Window {
public:
    // Throws std::runtime_error when SDL finds no video driver or no ES 2.0 context.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In window points, and the drawable's size in pixels (larger on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void setSize(int width, int height);
    // The size in window points that fits width x height, with its proportions, into an area of
    // areaWidth x areaHeight: the size itself when it fits or the area is unknown (not positive).
    struct Size {
        int width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };
    static Size fitted(int width, int height, int areaWidth, int areaHeight);
    bool offscreen() const { return offscreen_; }
    // SDL's name of the video driver in use ("x11", "offscreen"…).
    const std::string& videoDriver() const { return driver_; }
    SDL_Window* handle() const { return window_; }

    void makeCurrent();
    void swapBuffers();
    // For the GL renderer: shows each finished screen frame.
    std::function<void()> presenter() {
        return [this] { swapBuffers(); };
    }

    // Input and size go to the scene from now on (null: to nothing). The scene is sized to the
    // window at once, and the mouse with ctrl held mirrors a second touch.
    void attach(Scene* scene);
    Scene* scene() const { return scene_; }

    // Handles the events waiting, waiting up to waitMs for the first one.
    void pumpEvents(double waitMs = 0);
    // One SDL event, as pumpEvents handles it (tests hand in synthetic ones).
    void handleEvent(const SDL_Event& event);
    // Runs the loop until the window is closed: between due times the loop waits on SDL's event
    // queue, and waiting events are handled after every frame.
    void run(Loop& loop);

    // False once closed (by the user, or close()).
    bool isOpen() const { return open_; }
    void close();

    // The window's own pointer events as NativeMouseEvent, at window pixels: presses and clicks
    // of each button, the context menu (on the right button's release) and the wheel. Sent with
    // or without a scene attached.
    const std::shared_ptr<EventDispatcher>& nativeStage() const { return nativeStage_; }

    // The classic layer, in window pixels and sized to the window: drawn above the scene's GPU
    // drawing, and given pointer input, keys and typed text first. What a classic listener stops
    // reaches neither the native stage's listeners nor the scene. Null takes it away.
    void setClassicStage(std::shared_ptr<classic::Stage> stage);
    const std::shared_ptr<classic::Stage>& classicStage() const { return classic_; }

    // Whether the hand cursor is shown now (from either layer's hover).
    bool handCursorShown() const { return handShown_; }

    // The user asked to close the window; it is closed after the listeners ran.
    Signal<> onClose;

private:
    void resized();
    // Shrinks the window into the usable area of its screen, less its borders, and centres it there.
    void fitScreen();
    void mouse(int kind, double x, double y);
    void native(const std::string& type, double x, double y, double delta = 0);
    void setModifiers(unsigned mod);
    double stageX(double x) const;
    void placeClassicView();
    void showCursor();
    double stageY(double y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t windowId_ = 0;
    std::string driver_;
    bool offscreen_ = false;
    bool open_ = true;
    int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    Scene* scene_ = nullptr;
    std::shared_ptr<EventDispatcher> nativeStage_ = std::make_shared<EventDispatcher>();
    // Buttons pressed inside the window, so that a release there is a click.
    std::uint32_t buttonsDown_ = 0;
    Loop* running_ = nullptr;
    unsigned mods_ = 0; // SDL's modifier flags of the last key event
    // Touch-screen fingers by SDL's id, numbered from 2 (0 and 1 are the mouse's).
    std::unordered_map<std::int64_t, int> fingers_;
    // Without touch points: the one finger that acts as the mouse.
    std::optional<std::int64_t> primaryFinger_;
    int nextFinger_ = 2;
    std::shared_ptr<classic::Stage> classic_;
    std::shared_ptr<classic::StageView> classicView_;
    std::weak_ptr<EventDispatcher> classicHost_;
    ListenerId classicFrames_ = 0;
    SDL_Cursor* handCursor_ = nullptr;
    bool handShown_ = false;
    // The files of the drop under way.
    std::vector<std::string> dropped_;
    // The classic layer took the last pointer move.
    bool classicTaken_ = false;
    // Expires with the window, for the scene's cursor callback.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace rt
