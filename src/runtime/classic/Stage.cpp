/*
 * Turns window input into events for classic objects and draws the display list with Cairo.
 * Pointer and touch calls hit-test for a target, dispatch to it and return whether the event was
 * stopped or, later in a drag or touch, whether its begin was. hover() keeps over and out events,
 * button states and the hand cursor in step with the pointer, using the presses that mouseDown()
 * and mouseUp() record. Keys and text go to the focus instead. The focus is a plain pointer,
 * unlike the weak ones kept for the pointer and fingers, so objectLeft() has to clear it.
 */
#include "runtime/classic/Stage.h"

#include "runtime/classic/BitmapDrawing.h"
#include "runtime/classic/FocusEvent.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/SimpleButton.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/TextEvent.h"
#include "runtime/classic/TouchEvent.h"
#include "runtime/display/KeyboardEvent.h"

#include <cairo.h>

#include <algorithm>

namespace rt::classic {

namespace {

Stage*& currentSlot() {
    static Stage* stage = nullptr;
    return stage;
}

int indexOf(Stage::Button b) {
    return b == Stage::Button::left ? 0 : b == Stage::Button::middle ? 1 : 2;
}

std::weak_ptr<DisplayObject> weakOf(DisplayObject* o) {
    return o ? o->weak_from_this() : std::weak_ptr<DisplayObject>{};
}

// An object counts as within itself, and a null object is within nothing.
bool within(const DisplayObject* object, const DisplayObject* ancestor) {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

} // namespace

Stage::Stage(int width, int height) : width_(width), height_(height) {
    currentSlot() = this;
}

Stage::~Stage() {
    if (currentSlot() == this)
        currentSlot() = nullptr;
}

Stage* Stage::current() {
    return currentSlot();
}

void Stage::resize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    // The new size is in place before the event goes out, so RESIZE listeners read it.
    width_ = width;
    height_ = height;
    changed_ = true;
    dispatchEventWith(Event::RESIZE);
}

void Stage::setFocus(DisplayObject* object) {
    if (object == focus_)
        return;
    DisplayObject* old = focus_;
    // Set before either event, so that listeners see the new focus and a nested call compares
    // against it.
    focus_ = object;
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT, object);
        old->dispatchEvent(out);
    }
    // A focus-out listener may have moved the focus on.
    if (object && focus_ == object) {
        FocusEvent in(FocusEvent::FOCUS_IN, old);
        object->dispatchEvent(in);
    }
}

// The test climbs parent links from the focus, so a leaving container also drops a focus nested
// inside it, provided those links still stand at the call.
void Stage::objectLeft(DisplayObject& object) {
    if (focus_ && within(focus_, &object))
        setFocus(nullptr);
}

// Never null: over empty space the stage itself is the target.
DisplayObject* Stage::targetAt(double x, double y) {
    DisplayObject* hit = hitTest({x, y});
    return hit ? hit : this;
}

bool Stage::pointer(const std::string& type, DisplayObject* target, double x, double y, double delta) {
    MouseEvent event(type, x, y, true, delta, down_[0], alt_, ctrl_, shift_);
    target->dispatchEvent(event);
    return event.stopsPropagation();
}

// The old object gets its out events before the new one gets its over events. An old object that
// has died is skipped, as its weak pointer locks to null.
void Stage::hover(double x, double y) {
    DisplayObject* target = targetAt(x, y);
    std::shared_ptr<DisplayObject> old = over_.lock();
    if (old.get() != target) {
        if (old) {
            if (auto* button = dynamic_cast<SimpleButton*>(old.get()))
                button->setState(SimpleButton::State::up);
            pointer(MouseEvent::MOUSE_OUT, old.get(), x, y);
            MouseEvent rollOut(MouseEvent::ROLL_OUT, x, y, false);
            old->dispatchEvent(rollOut);
        }
        over_ = weakOf(target);
        if (auto* button = dynamic_cast<SimpleButton*>(target)) {
            // Dragging off a held button and back shows it down again, not merely over.
            const bool pressedHere = down_[0] && pressed_[0].lock().get() == target;
            if (button->enabled())
                button->setState(pressedHere ? SimpleButton::State::down : SimpleButton::State::over);
        }
        pointer(MouseEvent::MOUSE_OVER, target, x, y);
        MouseEvent rollOver(MouseEvent::ROLL_OVER, x, y, false);
        target->dispatchEvent(rollOver);
    }
    // Worked out on every call, since a button's settings can change under a resting pointer. The
    // climb stops at the first object that asks for the hand.
    handCursor_ = false;
    for (const DisplayObject* o = target; o && !handCursor_; o = o->parent()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(o))
            handCursor_ = sprite->buttonMode() && sprite->useHandCursor();
        else if (const auto* button = dynamic_cast<const SimpleButton*>(o))
            handCursor_ = button->useHandCursor() && button->enabled();
    }
}

void Stage::pressed(DisplayObject* target) {
    if (focus_ && !within(target, focus_))
        setFocus(nullptr);
}

bool Stage::mouseDown(double x, double y, Button button) {
    // Hovering first puts the over events before the press even without an earlier move. Its
    // listeners may rearrange the stage, hence the fresh hit test after it.
    hover(x, y);
    DisplayObject* target = targetAt(x, y);
    // Holds the target alive while its listeners run, since they may remove it.
    auto keep = target->weak_from_this().lock();
    const int i = indexOf(button);
    if (i == 0)
        pressed(target);
    // Recorded before the dispatch, because pointer() puts the left button's state into the event.
    down_[i] = true;
    pressed_[i] = weakOf(target);
    if (i == 0)
        if (auto* b = dynamic_cast<SimpleButton*>(target); b && b->enabled())
            b->setState(SimpleButton::State::down);
    const std::string& type = i == 0   ? MouseEvent::MOUSE_DOWN
                              : i == 1 ? MouseEvent::MIDDLE_MOUSE_DOWN
                                       : MouseEvent::RIGHT_MOUSE_DOWN;
    pressTaken_[i] = pointer(type, target, x, y);
    return pressTaken_[i];
}

bool Stage::mouseMove(double x, double y) {
    hover(x, y);
    DisplayObject* target = targetAt(x, y);
    auto keep = target->weak_from_this().lock();
    // The move goes to the object under the pointer even during a drag; only the answer comes from
    // the press.
    const bool stopped = pointer(MouseEvent::MOUSE_MOVE, target, x, y);
    // A drag stays with the layer that took its press.
    return down_[0] ? pressTaken_[0] : stopped;
}

bool Stage::mouseUp(double x, double y, Button button) {
    DisplayObject* target = targetAt(x, y);
    auto keep = target->weak_from_this().lock();
    const int i = indexOf(button);
    // The press is read and cleared before any dispatch, so listeners see the button released.
    const bool wasDown = down_[i];
    down_[i] = false;
    std::shared_ptr<DisplayObject> pressedOn = pressed_[i].lock();
    pressed_[i].reset();
    if (i == 0)
        if (auto* b = dynamic_cast<SimpleButton*>(pressedOn.get()); b && b->enabled())
            b->setState(pressedOn.get() == target ? SimpleButton::State::over : SimpleButton::State::up);
    const std::string& up = i == 0   ? MouseEvent::MOUSE_UP
                            : i == 1 ? MouseEvent::MIDDLE_MOUSE_UP
                                     : MouseEvent::RIGHT_MOUSE_UP;
    const bool stopped = pointer(up, target, x, y);
    // Only the very same target gives a click: pressing one object and releasing over another
    // gives none, even when they share a parent.
    if (pressedOn && pressedOn.get() == target) {
        const std::string& click = i == 0   ? MouseEvent::CLICK
                                   : i == 1 ? MouseEvent::MIDDLE_CLICK
                                            : MouseEvent::RIGHT_CLICK;
        pointer(click, target, x, y);
    }
    hover(x, y);
    return wasDown ? pressTaken_[i] : stopped;
}

bool Stage::mouseWheel(double x, double y, double lines) {
    DisplayObject* target = targetAt(x, y);
    auto keep = target->weak_from_this().lock();
    return pointer(MouseEvent::MOUSE_WHEEL, target, x, y, lines);
}

bool Stage::touchBegin(int id, double x, double y) {
    DisplayObject* target = targetAt(x, y);
    auto keep = target->weak_from_this().lock();
    // A finger is primary only if no other is down: with 5 down, 7 is not, and if 5 then lifts, a
    // new 9 is not either while 7 stays.
    const bool primary = fingers_.empty();
    if (primary)
        pressed(target);
    fingers_[id] = Finger{weakOf(target), false, primary};
    TouchEvent event(TouchEvent::TOUCH_BEGIN, id, primary, x, y);
    target->dispatchEvent(event);
    // The finger may have been ended by a listener meanwhile.
    const auto it = fingers_.find(id);
    if (it != fingers_.end())
        it->second.taken = event.stopsPropagation();
    return event.stopsPropagation();
}

bool Stage::touchMove(int id, double x, double y) {
    DisplayObject* target = targetAt(x, y);
    auto keep = target->weak_from_this().lock();
    const auto it = fingers_.find(id);
    TouchEvent event(TouchEvent::TOUCH_MOVE, id, it != fingers_.end() && it->second.primary, x, y);
    target->dispatchEvent(event);
    // Looked up again, as a listener may have changed the map and left the first iterator invalid.
    const auto now = fingers_.find(id);
    return now != fingers_.end() ? now->second.taken : event.stopsPropagation();
}

bool Stage::touchEnd(int id, double x, double y) {
    DisplayObject* target = targetAt(x, y);
    auto keep = target->weak_from_this().lock();
    const auto it = fingers_.find(id);
    const bool known = it != fingers_.end();
    // Copied and erased before the dispatch, so listeners find this finger gone and a new touch
    // can be primary.
    const Finger finger = known ? it->second : Finger{};
    if (known)
        fingers_.erase(it);
    TouchEvent event(TouchEvent::TOUCH_END, id, finger.primary, x, y);
    target->dispatchEvent(event);
    if (known && finger.began.lock().get() == target) {
        TouchEvent tap(TouchEvent::TOUCH_TAP, id, finger.primary, x, y);
        target->dispatchEvent(tap);
    }
    return known ? finger.taken : event.stopsPropagation();
}

// True means that there was a focus to send to, whether or not a listener used the key.
bool Stage::key(KeyboardEvent& event) {
    if (!focus_)
        return false;
    auto keep = focus_->weak_from_this().lock();
    focus_->dispatchEvent(event);
    return true;
}

bool Stage::textInput(const std::string& text) {
    if (!focus_)
        return false;
    auto keep = focus_->weak_from_this().lock();
    TextEvent event(TextEvent::TEXT_INPUT, text);
    focus_->dispatchEvent(event);
    return true;
}

bool Stage::hasContent() const {
    // Looks at direct children only: a visible but empty container counts as content.
    return std::any_of(children().begin(), children().end(),
                       [](const auto& c) { return c->visible() && c->alpha() > 0; });
}

void Stage::renderStage(cairo_t* cr) {
    cairo_save(cr);
    // Ordinary painting would blend with what cr already holds. CLEAR wipes it, and the restore
    // brings back the caller's operator before the children draw.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    render(cr);
    changed_ = false;
}

BitmapData Stage::snapshot() {
    // A stage of size 0 still gives a 1 by 1 picture. Going through renderStage() also resets the
    // changed flag.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width_), std::max(1, height_));
    cairo_t* cr = cairo_create(surface);
    renderStage(cr);
    cairo_destroy(cr);
    BitmapData out = BitmapDrawing::fromSurface(surface);
    cairo_surface_destroy(surface);
    return out;
}

} // namespace rt::classic
