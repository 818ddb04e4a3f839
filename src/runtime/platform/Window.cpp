/*
 * Opens an SDL window with an OpenGL ES 2.0 context and turns SDL events into input for a scene, a
 * classic stage and native listeners. run hooks pumpEvents into the loop, and pumpEvents hands
 * each event to handleEvent. There the classic layer, when set, is offered pointer and key input
 * first, and what it takes goes no further. Positions use three scales: window units from SDL,
 * drawable pixels for the classic and native layers, and stage points for the scene. resized keeps
 * the first two in step, so it must run after a size change.
 */
#include "runtime/platform/Window.h"

#include "runtime/classic/Stage.h"
#include "runtime/classic/StageView.h"
#include "runtime/display/Event.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/NativeDropEvent.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchInput.h"
#include "runtime/display/TouchProcessor.h"
#include "runtime/loop/Loop.h"
#include "runtime/platform/SdlKeyCodes.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rt {

namespace {

enum MouseKind { kDown, kMove, kUp };

std::runtime_error sdlError(const char* what) {
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// Gives the character code for a keyboard event, or 0 for a key without one. SDL names letter keys
// by their small letters, so C is 99 alone and 'A' + 2 = 67 with shift. The keypad's Enter has a
// code outside ASCII and needs its own test.
unsigned charCodeOf(SDL_Keycode key, bool shift) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<unsigned>(shift ? 'A' + (key - SDLK_a) : key);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        return 13;
    if (key >= 32 && key < 127)
        return static_cast<unsigned>(key);
    if (key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_ESCAPE)
        return static_cast<unsigned>(key);
    return 0;
}

} // namespace

Window::Window(const WindowOptions& options) : offscreen_(options.offscreen) {
    if (options.width <= 0 || options.height <= 0)
        throw std::logic_error("Window: the size must be positive");
    // GLX refuses ES contexts here; EGL gives them on X11 as on every other driver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The override priority wins over a driver named in the environment. Like the other hints it
    // must be set before video starts, as SDL picks its driver then.
    if (offscreen_)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Fingers are routed as touches of their own, not also as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw sdlError("Window: no video");
    if (const char* name = SDL_GetCurrentVideoDriver())
        driver_ = name;
    // SDL reads these attributes while creating the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // stencil masks
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (offscreen_)
        flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        // The message is taken before the clean-up, whose own SDL calls could replace it. A
        // constructor that throws runs no destructor, so what was opened is undone by hand.
        const auto error = sdlError("Window: no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const auto error = sdlError("Window: no OpenGL ES 2.0 context");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    windowId_ = SDL_GetWindowID(window_);
    // The window may shrink here, so resized comes last and reads the size it really has.
    if (options.fitScreen && !offscreen_)
        fitScreen();
    resized();
}

// Shrinks a size to an area and keeps its proportions; it never enlarges. A size that already fits
// comes back unchanged, as it does when a length is zero or negative.
Window::Size Window::fitted(int width, int height, int areaWidth, int areaHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || width <= 0 || height <= 0 || (width <= areaWidth && height <= areaHeight))
        return {width, height};
    // The side that overflows most takes the area's length; the other follows, rounded down so
    // that the window stays inside.
    const long long w = width, h = height;
    // A window of 1600 x 900 in an area of 1280 x 800 compares 1280000 with 1152000, so the width
    // leads and the result is 1280 x 720. One of 1000 x 1200 compares 800000 with 1536000, so the
    // height leads and gives 666 x 800. The long long products cannot overflow for int lengths.
    if (w * areaHeight >= h * areaWidth)
        return {areaWidth, std::max(1, static_cast<int>(h * areaWidth / w))};
    return {std::max(1, static_cast<int>(w * areaHeight / h)), areaHeight};
}

void Window::fitScreen() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Borders lie outside the size SDL reports for the window, so they come off the usable area
    // first: 1920 less 4 on each side leaves 1912.
    const Size size = fitted(w, h, usable.w - left - right, usable.h - top - bottom);
    if (size.width == w && size.height == h)
        return;
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

Window::~Window() {
    // Goes first: it takes the frame listener, which holds a plain this, off the stage and lets
    // the classic view go while the GL context still exists.
    setClassicStage(nullptr);
    if (handCursor_)
        SDL_FreeCursor(handCursor_);
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::setSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::logic_error("Window.setSize: the size must be positive");
    SDL_SetWindowSize(window_, width, height);
    resized();
}

void Window::resized() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // A zero size is ignored and the last positive one stays, because the conversions below divide
    // by width_ and height_.
    if (w <= 0 || h <= 0)
        return;
    width_ = w, height_ = h;
    // On a dense display the drawable is larger than the window: 800 units may be 1600 pixels.
    // Should SDL report no drawable size, one unit counts as one pixel.
    pixelWidth_ = pw > 0 ? pw : w;
    pixelHeight_ = ph > 0 ? ph : h;
    if (scene_)
        scene_->setWindowSize(pixelWidth_, pixelHeight_);
    if (classic_)
        classic_->resize(pixelWidth_, pixelHeight_);
}

// Moves input and the cursor to another scene, or to none when null. The scene is not owned, and
// the old one is still called here, so it must live until it has been replaced.
void Window::attach(Scene* scene) {
    if (scene_ && scene_ != scene)
        scene_->touchProcessor().cancelTouches();
    if (scene_ && scene_ != scene)
        scene_->mouseCursorChanged = nullptr;
    scene_ = scene;
    // These entries belong to touches of the old scene. The new one hears nothing of a finger that
    // is still down until it is pressed again.
    fingers_.clear();
    primaryFinger_.reset();
    if (scene_) {
        // The scene may outlive the window.
        scene_->mouseCursorChanged = [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired())
                showCursor();
        };
        scene_->setSimulateMultitouch(true);
        // Hands on the modifier keys already held, which the new scene has not heard of.
        setModifiers(mods_);
        scene_->setWindowSize(pixelWidth_, pixelHeight_);
    }
    placeClassicView();
}

void Window::setClassicStage(std::shared_ptr<classic::Stage> stage) {
    classic_ = std::move(stage);
    if (classic_) {
        const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
        float dpi = 0;
        // Density and screen size are passed on only when SDL can tell them; otherwise the stage
        // keeps the values it has.
        if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0)
            classic_->setDpi(dpi);
        SDL_DisplayMode mode;
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
            classic_->setScreenResolution(mode.w, mode.h);
        classic_->resize(pixelWidth_, pixelHeight_);
    }
    placeClassicView();
}

// The classic layer's picture rides on the GPU stage's top child, kept on top before each frame.
void Window::placeClassicView() {
    // The GPU stage may be gone with its scene; then the view has no parent left to leave.
    if (auto host = classicHost_.lock()) {
        // The listener leaves together with the view; otherwise a later call would add a second
        // one to the same stage.
        host->removeEventListener(classicFrames_);
        if (classicView_)
            classicView_->removeFromParent();
    }
    classicHost_.reset();
    classicView_.reset();
    if (!classic_ || !scene_)
        return;
    scene_->makeCurrent();
    classicView_ = std::make_shared<classic::StageView>(classic_);
    const std::shared_ptr<Stage>& stage = scene_->stage();
    stage->addChild(classicView_);
    classicView_->fit(*scene_);
    classicHost_ = stage;
    classicFrames_ = stage->addEventListener(Event::ENTER_FRAME, [this](Event&) {
        const std::shared_ptr<Stage>& on = scene_->stage();
        // Puts the view back if it was removed and lifts it when children were added above it: at
        // index 2 of 5, 3 differs from 5, so it moves to index 4.
        const int at = on->getChildIndex(classicView_.get());
        if (at < 0)
            on->addChild(classicView_);
        else if (at + 1 != on->numChildren())
            on->setChildIndex(classicView_.get(), on->numChildren() - 1);
        classicView_->fit(*scene_);
    });
}

void Window::showCursor() {
    // Over a classic object the classic layer decides; elsewhere either layer's hover shows the hand.
    const bool classicHand = classic_ && classic_->handCursor();
    const bool sceneHand = scene_ && scene_->mouseCursor() == MouseCursor::button;
    const bool hand = classicHand || (!classicTaken_ && sceneHand);
    // Mouse moves call this again and again, so SDL is touched only when the answer changes.
    if (hand == handShown_)
        return;
    // The hand is created on first need and kept until the destructor. If that fails, the pointer
    // stays as it was.
    if (hand && !handCursor_)
        handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    handShown_ = hand;
    if (hand && handCursor_)
        SDL_SetCursor(handCursor_);
    else if (!hand)
        SDL_SetCursor(SDL_GetDefaultCursor());
}

// Goes from window units to pixels and then to the stage: 100 in a window 800 wide with 1600
// pixels is pixel 200. It needs a scene, which the callers check first.
double Window::stageX(double x) const {
    return scene_->windowToStage(x * pixelWidth_ / width_, 0).x;
}

double Window::stageY(double y) const {
    return scene_->windowToStage(0, y * pixelHeight_ / height_).y;
}

void Window::setModifiers(unsigned mod) {
    // Kept even without a scene, so that attach can pass it on and native can stamp it on its
    // events.
    mods_ = mod;
    if (scene_)
        scene_->touchProcessor().setModifierKeys((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0);
}

void Window::mouse(int kind, double x, double y) {
    if (!scene_)
        return;
    TouchProcessor& touches = scene_->touchProcessor();
    const double sx = stageX(x), sy = stageY(y);
    switch (kind) {
    case kDown:
        touches.mouseDown(sx, sy);
        break;
    case kMove:
        touches.mouseMove(sx, sy);
        break;
    default:
        touches.mouseUp(sx, sy);
        break;
    }
}

// Dispatches on nativeStage_ whether or not a scene is attached, with the position in drawable
// pixels and not in stage points.
void Window::native(const std::string& type, double x, double y, double delta) {
    const unsigned mod = mods_;
    NativeMouseEvent event(type, x * pixelWidth_ / width_, y * pixelHeight_ / height_, delta, (mod & KMOD_ALT) != 0,
                           (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0);
    nativeStage_->dispatchEvent(event);
}

void Window::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        close();
        return;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId_)
            return;
        switch (e.window.event) {
        // One change can bring both events; resized reads the current size again, so running it
        // twice does no harm.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            resized();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Keys may have changed while another window had them.
            setModifiers(SDL_GetModState());
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may go to another window, so open touches are ended now and do not stay
            // held.
            if (scene_)
                scene_->touchProcessor().cancelTouches();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        default:
            break;
        }
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Skips mouse events that SDL derives from a touch, since the finger events below already
        // carry it.
        if (e.button.which == SDL_TOUCH_MOUSEID)
            return;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const double x = e.button.x, y = e.button.y;
        // Left is button 1 and uses bit value 2, right is 3 and uses 8. A click needs a press seen
        // here before the release, and the bits change before the classic layer can end the case
        // early.
        const std::uint32_t bit = 1u << e.button.button;
        const bool click = !down && (buttonsDown_ & bit) != 0;
        buttonsDown_ = down ? buttonsDown_ | bit : buttonsDown_ & ~bit;
        if (classic_) {
            // Any other button also maps to middle here, but known keeps it from reaching the
            // classic layer.
            const classic::Stage::Button which = e.button.button == SDL_BUTTON_LEFT    ? classic::Stage::Button::left
                                                 : e.button.button == SDL_BUTTON_RIGHT ? classic::Stage::Button::right
                                                                                       : classic::Stage::Button::middle;
            const double px = x * pixelWidth_ / width_, py = y * pixelHeight_ / height_;
            const bool known = e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT ||
                               e.button.button == SDL_BUTTON_MIDDLE;
            if (known && (down ? classic_->mouseDown(px, py, which) : classic_->mouseUp(px, py, which)))
                return;
        }
        switch (e.button.button) {
        case SDL_BUTTON_LEFT:
            // Native listeners hear of the press before the scene does; on release the scene's
            // touch ends first and CLICK follows.
            if (down)
                native(NativeMouseEvent::MOUSE_DOWN, x, y);
            mouse(down ? kDown : kUp, x, y);
            if (click)
                native(NativeMouseEvent::CLICK, x, y);
            break;
        case SDL_BUTTON_RIGHT:
            // The right and middle buttons reach native listeners only and make no touch in the
            // scene.
            native(down ? NativeMouseEvent::RIGHT_MOUSE_DOWN : NativeMouseEvent::RIGHT_MOUSE_UP, x, y);
            if (click) {
                native(NativeMouseEvent::RIGHT_CLICK, x, y);
                native(NativeMouseEvent::CONTEXT_MENU, x, y);
            }
            break;
        case SDL_BUTTON_MIDDLE:
            native(down ? NativeMouseEvent::MIDDLE_MOUSE_DOWN : NativeMouseEvent::MIDDLE_MOUSE_UP, x, y);
            if (click)
                native(NativeMouseEvent::MIDDLE_CLICK, x, y);
            break;
        default:
            break;
        }
        return;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return;
        if (classic_) {
            const bool taken = classic_->mouseMove(double(e.motion.x) * pixelWidth_ / width_,
                                                   double(e.motion.y) * pixelHeight_ / height_);
            // Stored before showCursor, which reads it to hold back the scene's hand while a
            // classic object has the pointer.
            classicTaken_ = taken;
            showCursor();
            if (taken)
                return;
        }
        mouse(kMove, e.motion.x, e.motion.y);
        return;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            return;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        double lines = e.wheel.preciseY;
        // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5 and both kinds scroll the
        // same way for listeners.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            lines = -lines;
        if (classic_ &&
            classic_->mouseWheel(double(x) * pixelWidth_ / width_, double(y) * pixelHeight_ / height_, lines))
            return;
        native(NativeMouseEvent::MOUSE_WHEEL, x, y, lines);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool single = TouchInput::mode() == TouchInput::Mode::none;
        if (single) {
            // Touches come as the mouse does: one finger, touch 0, until it lifts.
            if (!primaryFinger_ && e.type == SDL_FINGERDOWN)
                primaryFinger_ = e.tfinger.fingerId;
            // An empty primaryFinger_ equals no id, so a motion or release without a press before
            // it is dropped here, as are further fingers.
            if (primaryFinger_ != e.tfinger.fingerId)
                return;
            if (e.type == SDL_FINGERUP)
                primaryFinger_.reset();
        }
        if (classic_) {
            // SDL's finger id has 64 bits; the low 31 make a non-negative int.
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
            // Finger positions are fractions of the window: 0.25 across 1600 pixels is 400.
            const double px = e.tfinger.x * pixelWidth_, py = e.tfinger.y * pixelHeight_;
            const bool taken = e.type == SDL_FINGERDOWN ? classic_->touchBegin(id, px, py)
                               : e.type == SDL_FINGERUP ? classic_->touchEnd(id, px, py)
                                                        : classic_->touchMove(id, px, py);
            if (taken)
                return;
        }
        if (!scene_)
            return;
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) {
            // A finger whose press the classic layer took has no entry, so its later motion cannot
            // begin a touch midway in the scene.
            if (e.type != SDL_FINGERDOWN)
                return;
            // In single mode the finger is touch 0, as the mouse is; otherwise each new press
            // takes the next number.
            it = fingers_.emplace(e.tfinger.fingerId, single ? 0 : nextFinger_++).first;
        }
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::began
                                 : e.type == SDL_FINGERUP ? TouchPhase::ended
                                                          : TouchPhase::moved;
        // stageX expects window units and scales to pixels itself, so the fraction is multiplied
        // by width_ and not by pixelWidth_.
        scene_->touchProcessor().enqueue(it->second, phase, stageX(e.tfinger.x * width_), stageY(e.tfinger.y * height_),
                                         e.tfinger.pressure);
        if (e.type == SDL_FINGERUP)
            fingers_.erase(it);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const unsigned mod = e.key.keysym.mod;
        const bool shift = (mod & KMOD_SHIFT) != 0;
        // Updated before either layer gets the key, so a handler sees the modifiers of this very
        // event. A held key repeats, as e.key.repeat is not looked at.
        setModifiers(mod);
        if (classic_) {
            classic_->setModifierKeys((mod & KMOD_ALT) != 0, (mod & KMOD_CTRL) != 0, shift);
            KeyboardEvent typed(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                                keyCodeOfSdl(e.key.keysym.sym), charCodeOf(e.key.keysym.sym, shift),
                                (mod & KMOD_ALT) != 0, (mod & KMOD_CTRL) != 0, shift);
            // Keys go to a focused classic object (an editor) instead of the game.
            if (classic_->key(typed))
                return;
        }
        if (!scene_)
            return;
        // Built anew and not reused from typed, so nothing the classic layer did to that object
        // carries over.
        KeyboardEvent event(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                            keyCodeOfSdl(e.key.keysym.sym), charCodeOf(e.key.keysym.sym, shift), (mod & KMOD_ALT) != 0,
                            (mod & KMOD_CTRL) != 0, shift);
        scene_->stage()->dispatchEvent(event);
        return;
    }
    case SDL_DROPBEGIN:
        dropped_.clear();
        return;
    case SDL_DROPFILE:
        if (e.drop.file) {
            // SDL allocates the name and leaves freeing it to the receiver, so it is copied first.
            dropped_.emplace_back(e.drop.file);
            SDL_free(e.drop.file);
        }
        return;
    case SDL_DROPCOMPLETE: {
        // One event for the whole drop, at the pointer's point on the stage.
        std::vector<std::string> files;
        // The swap empties dropped_, so files let go below do not turn up in the next drop.
        files.swap(dropped_);
        if (files.empty())
            return;
        // Without a scene there is no stage to drop on (before the display starts, during a
        // reboot): the files are let go.
        if (!scene_)
            return;
        // A drag from another program moves no mouse inside this window: the pointer is read
        // from the screen where the driver knows the desktop's pointer. The others (Wayland,
        // offscreen) know the window's pointer alone, and SDL then hands that over as it is.
        int x = 0, y = 0;
        const bool desktopPointer = driver_ == "x11" || driver_ == "windows" || driver_ == "cocoa";
        if (window_ && desktopPointer) {
            int left = 0, top = 0;
            SDL_GetGlobalMouseState(&x, &y);
            SDL_GetWindowPosition(window_, &left, &top);
            x -= left;
            y -= top;
        } else {
            SDL_GetMouseState(&x, &y);
        }
        NativeDropEvent event(std::move(files), stageX(x), stageY(y));
        nativeStage_->dispatchEvent(event);
        return;
    }
    case SDL_TEXTINPUT:
        if (classic_)
            classic_->textInput(e.text.text);
        return;
    default:
        return;
    }
}

void Window::pumpEvents(double waitMs) {
    SDL_Event e;
    // Below a millisecond SDL would not wait at all; that is as good.
    const int wait = waitMs >= 1 ? static_cast<int>(std::min(waitMs, 1000.0)) : 0;
    if (wait > 0) {
        if (!SDL_WaitEventTimeout(&e, wait))
            return;
        handleEvent(e);
    }
    // Drains the queue, so a burst of events is handled in one call and does not trail behind by
    // frames.
    while (SDL_PollEvent(&e))
        handleEvent(e);
}

void Window::run(Loop& loop) {
    if (!open_)
        return;
    running_ = &loop;
    // Events are read in two places: the frame handler takes them without waiting, so a busy loop
    // still sees input, and the waiter spends the loop's idle time inside SDL, where an event ends
    // the wait early.
    const FrameHandlerId frames = loop.addFrameHandler([this](double) { pumpEvents(0); });
    loop.setWaiter([this](double ms) { pumpEvents(ms); });
    // Undoes the hooks when run is left, by an exception too; both lambdas hold this and must not
    // stay in a loop that may outlive the window.
    struct Restore {
        Window* w;
        Loop& loop;
        FrameHandlerId frames;
        ~Restore() {
            loop.setWaiter(nullptr);
            loop.removeFrameHandler(frames);
            w->running_ = nullptr;
        }
    } restore{this, loop, frames};
    loop.run();
}

void Window::close() {
    if (!open_)
        return;
    onClose.dispatch();
    open_ = false;
    SDL_HideWindow(window_);
    // running_ is set only while run is active. A window closed at another time has no loop to
    // quit, and a later run returns at once.
    if (running_)
        running_->quit();
}

} // namespace rt
