// The classic layer's stage, in window pixels: its size and resizes, the screen's DPI and
// resolution (set by the window, overridable for tests), keyboard focus, and the pointer input it
// is given before the GPU layer. An input call returns true when a listener stopped the event
// before it left the classic layer: the GPU layer must not then receive it. Held by shared_ptr.
#pragma once

#include "runtime/classic/DisplayObjectContainer.h"
#include "runtime/display/BitmapData.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace rt {
class KeyboardEvent;
}

namespace rt::classic {

class Stage : public DisplayObjectContainer {
public:
    enum class Button { left, middle, right };

    Stage(int width = 0, int height = 0);
    ~Stage() override;

    // The stage made last and still alive; null when none.
    static Stage* current();

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Dispatches Event::RESIZE when the size changes.
    void resize(int width, int height);
    double dpi() const { return dpi_; }
    void setDpi(double dpi) { dpi_ = dpi; }
    int screenResolutionX() const { return screenX_; }
    int screenResolutionY() const { return screenY_; }
    void setScreenResolution(int x, int y) { screenX_ = x, screenY_ = y; }

    // The object keys and typed text go to; "focusOut" and "focusIn" tell the objects. The focus
    // is dropped when its object leaves the stage, and by a press outside it.
    DisplayObject* focus() const { return focus_; }
    void setFocus(DisplayObject* object);

    void setModifierKeys(bool alt, bool ctrl, bool shift) { alt_ = alt, ctrl_ = ctrl, shift_ = shift; }
    // Mouse presses, moves, releases (a release over the pressed object is also a click) and the
    // wheel. A release is taken when its press was.
    bool mouseDown(double x, double y, Button button = Button::left);
    bool mouseMove(double x, double y);
    bool mouseUp(double x, double y, Button button = Button::left);
    bool mouseWheel(double x, double y, double lines);
    // Touch-screen fingers; a touch whose begin was taken is taken to its end, which is also a tap
    // when it ends over the object it began on.
    bool touchBegin(int id, double x, double y);
    bool touchMove(int id, double x, double y);
    bool touchEnd(int id, double x, double y);
    // Keys and typed text (TextEvent::TEXT_INPUT) go to the focus; false without one.
    bool key(KeyboardEvent& event);
    bool textInput(const std::string& text);

    // Whether the pointer rests over a button that shows the hand cursor.
    bool handCursor() const { return handCursor_; }

    // Whether anything visible is on the stage, and whether the picture changed since drawn.
    bool hasContent() const;
    bool changed() const { return changed_; }
    void markChanged() { changed_ = true; }
    // Draws the whole stage onto cr (transparent where nothing is) and marks it drawn.
    void renderStage(cairo_t* cr);
    // The stage as premultiplied-free RGBA at its size.
    BitmapData snapshot();

private:
    DisplayObject* targetAt(double x, double y);
    bool pointer(const std::string& type, DisplayObject* target, double x, double y, double delta = 0);
    void hover(double x, double y);
    void pressed(DisplayObject* target);
    void objectLeft(DisplayObject& object);
    friend class DisplayObject;

    int width_, height_;
    double dpi_ = 96;
    int screenX_ = 0, screenY_ = 0;
    DisplayObject* focus_ = nullptr;
    bool alt_ = false, ctrl_ = false, shift_ = false;
    bool changed_ = true;
    bool handCursor_ = false;
    // The object under the pointer, the one pressed on per button and whether the press was taken.
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> pressed_[3];
    bool pressTaken_[3] = {};
    bool down_[3] = {};
    struct Finger {
        std::weak_ptr<DisplayObject> began;
        bool taken = false;
        bool primary = false;
    };
    std::unordered_map<int, Finger> fingers_;
};

} // namespace rt::classic
