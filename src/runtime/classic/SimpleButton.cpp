/*
 * Shows one of several drawings according to the current state and answers pointer tests for all
 * of them as a single object. Painting, bounds and, without a separate hit area, hit testing go
 * through the same choice of drawing, so they agree on what is visible.
 */
#include "runtime/classic/SimpleButton.h"

namespace rt::classic {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {}

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> o) {
    up_ = std::move(o);
    invalidate();
}

void SimpleButton::setOverState(std::shared_ptr<DisplayObject> o) {
    over_ = std::move(o);
    invalidate();
}

void SimpleButton::setDownState(std::shared_ptr<DisplayObject> o) {
    down_ = std::move(o);
    invalidate();
}

void SimpleButton::setHitTestState(std::shared_ptr<DisplayObject> o) {
    // No invalidate() here: this drawing affects neither the picture nor the bounds.
    hit_ = std::move(o);
}

void SimpleButton::setEnabled(bool on) {
    enabled_ = on;
    // A disabled button must not stay frozen in its over or down look.
    if (!on)
        setState(State::up);
}

void SimpleButton::setState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    invalidate();
}

const DisplayObject* SimpleButton::shown() const {
    const DisplayObject* byState = state_ == State::down   ? down_.get()
                                   : state_ == State::over ? over_.get()
                                                           : up_.get();
    // A missing over or down drawing falls back to the up drawing; the result is null only when
    // that is missing too.
    return byState ? byState : up_.get();
}

Rectangle SimpleButton::contentBounds() const {
    const DisplayObject* o = shown();
    return o ? o->boundsInParent() : Rectangle{};
}

void SimpleButton::draw(cairo_t* cr) const {
    if (const DisplayObject* o = shown())
        o->render(cr);
}

bool SimpleButton::hitsContent(double x, double y) const {
    const DisplayObject* area = hit_ ? hit_.get() : shown();
    return area && area->hitsShape({x, y});
}

DisplayObject* SimpleButton::hitTest(const Point& parentPoint) {
    // Returns the button itself, never the state drawing under the point.
    if (!enabled_ || !mouseEnabled() || !hitsShape(parentPoint))
        return nullptr;
    return this;
}

} // namespace rt::classic
