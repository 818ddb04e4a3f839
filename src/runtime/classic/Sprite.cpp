#include "runtime/classic/Sprite.h"

namespace rt::classic {

void Sprite::draw(cairo_t* cr) const {
    graphics_.render(cr);
    DisplayObjectContainer::draw(cr);
}

DisplayObject* Sprite::hitTest(const Point& parentPoint) {
    if (!hitArea_)
        return DisplayObjectContainer::hitTest(parentPoint);
    if (!visible() || !mouseEnabled())
        return nullptr;
    if (mask() && !mask()->hitsShape(parentPoint))
        return nullptr;
    const Point local = toLocal(parentPoint);
    // A hit area on the display list is hit where it lies; one off the list lies in this sprite's space.
    const bool hit = hitArea_->parent() ? hitArea_->hitTestPoint(localToGlobal(local).x, localToGlobal(local).y)
                                        : hitArea_->hitsShape(local);
    return hit ? this : nullptr;
}

} // namespace rt::classic
