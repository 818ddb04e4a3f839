/*
 * Keeps an ordered list of children and passes drawing, measuring, hit tests and stage changes
 * down through it. The list shares ownership of the children while each child holds a bare pointer
 * back to its parent, so list and pointer have to change together. Adding a child first takes it
 * out of its former parent. Adding and removing both run event listeners midway, and those may
 * change the same list, which is why positions are looked up or checked again after an event.
 */
#include "runtime/classic/DisplayObjectContainer.h"

#include "runtime/classic/Stage.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace rt::classic {

// Children are shared and may outlive the container, so their bare parent pointers are cleared
// here; otherwise they would dangle.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : children_)
        child->setParent(nullptr);
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, std::size_t index) {
    if (!child)
        throw std::logic_error("DisplayObjectContainer.addChildAt: the child is null");
    // The walk starts at this container itself, so it rejects the object as its own child as well
    // as any ancestor. A cycle would make every walk up through parent() endless.
    for (const DisplayObject* o = this; o; o = o->parent())
        if (o == child.get())
            throw std::logic_error("DisplayObjectContainer.addChildAt: a parent cannot be a child");
    // A child that is already here is only reordered: no event is sent, and an index that is too
    // large is clamped by setChildIndex instead of rejected as below.
    if (child->parent() == this) {
        setChildIndex(*child, index);
        return;
    }
    if (index > children_.size())
        throw std::logic_error("DisplayObjectContainer.addChildAt: index out of range");
    if (child->parent())
        child->parent()->removeChild(*child);
    // removeChild runs listeners that may shorten this list, so the index checked above can be
    // past the end by now.
    if (index > children_.size())
        index = children_.size();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    // The parent is set before the event goes out, so that it can bubble through this container.
    child->setParent(this);
    child->dispatchEventWith(Event::ADDED, true);
    if (Stage* s = stage()) {
        child->onStageChanged(nullptr, s);
        s->markChanged();
    }
}

bool DisplayObjectContainer::removeChild(const DisplayObject& child) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end())
        return false;
    // The list may hold the last reference to the child; this one keeps it alive past the erase.
    std::shared_ptr<DisplayObject> held = *it;
    // Sent while the child is still in place, so the event can still bubble through its parents.
    held->dispatchEventWith(Event::REMOVED, true);
    Stage* s = stage();
    // A listener may have moved it meanwhile.
    const auto now = std::find(children_.begin(), children_.end(), held);
    // A listener has already taken the child out, so neither the list nor its parent pointer,
    // which may name another container by now, is touched.
    if (now == children_.end())
        return true;
    children_.erase(now);
    held->setParent(nullptr);
    if (s) {
        held->onStageChanged(s, nullptr);
        s->markChanged();
    }
    return true;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty())
        removeChild(*children_.back());
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(std::size_t index) const {
    if (index >= children_.size())
        throw std::logic_error("DisplayObjectContainer.getChildAt: index out of range");
    return children_[index];
}

std::size_t DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    return static_cast<std::size_t>(it - children_.begin());
}

void DisplayObjectContainer::setChildIndex(const DisplayObject& child, std::size_t index) {
    const std::size_t from = getChildIndex(child);
    if (from == children_.size())
        throw std::logic_error("DisplayObjectContainer.setChildIndex: not a child");
    // The index is the place in the finished list. Moving A to 2 in A, B, C leaves B, C after the
    // erase, and inserting at 2 gives B, C, A. The highest usable index is thus size - 1, the end
    // of the shortened list.
    if (index >= children_.size())
        index = children_.size() - 1;
    if (from == index)
        return;
    auto held = children_[from];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), held);
    invalidate();
}

bool DisplayObjectContainer::contains(const DisplayObject& object) const {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

void DisplayObjectContainer::onStageChanged(Stage* previous, Stage* now) {
    // Children hear of the stage first, as the object's own listeners may look at them.
    auto copy = children_;
    // The loop runs over a copy because listeners may add or remove children, which would
    // invalidate iterators into children_.
    for (auto& child : copy)
        child->onStageChanged(previous, now);
    DisplayObject::onStageChanged(previous, now);
}

void DisplayObjectContainer::draw(cairo_t* cr) const {
    // An erasing child erases only what its siblings drew, not what lies under this container.
    const bool layered = std::any_of(children_.begin(), children_.end(),
                                     [](const auto& c) { return c->blendMode() == BlendMode::erase; });
    if (layered)
        cairo_push_group(cr);
    for (const auto& child : children_)
        child->render(cr);
    if (layered) {
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
}

Rectangle DisplayObjectContainer::localBounds() const {
    Rectangle out = contentBounds();
    for (const auto& child : children_) {
        const Rectangle b = child->boundsInParent();
        // An empty rectangle would still pull the union towards its position, so it is left out.
        if (b.isEmpty())
            continue;
        out = out.isEmpty() ? b : out.unionWith(b);
    }
    return out;
}

bool DisplayObjectContainer::hitsShape(const Point& parentPoint) const {
    if (!visible())
        return false;
    // The mask lives in the parent's space, so it gets the point before toLocal.
    if (mask() && !mask()->hitsShape(parentPoint))
        return false;
    const Point local = toLocal(parentPoint);
    if (hitsContent(local.x, local.y))
        return true;
    return std::any_of(children_.begin(), children_.end(), [&](const auto& c) { return c->hitsShape(local); });
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& parentPoint) {
    if (!visible())
        return nullptr;
    if (mask() && !mask()->hitsShape(parentPoint))
        return nullptr;
    const Point local = toLocal(parentPoint);
    // Runs from the last child to the first, since the last is drawn on top.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        // With mouseChildren off the children only lend their shape: the first one hit yields this
        // container, or null when it takes no input either.
        if (!mouseChildren_) {
            if ((*it)->hitsShape(local))
                return mouseEnabled() ? this : nullptr;
            continue;
        }
        if (DisplayObject* hit = (*it)->hitTest(local))
            return hit;
        // A child that is hit but takes no input passes it to this container.
        if ((*it)->hitsShape(local))
            return mouseEnabled() ? this : nullptr;
    }
    if (hitsContent(local.x, local.y) && mouseEnabled())
        return this;
    return nullptr;
}

} // namespace rt::classic
