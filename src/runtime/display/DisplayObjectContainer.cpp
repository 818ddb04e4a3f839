/*
 * Keeps an ordered list of owned children and sends each call down it: drawing runs from first to
 * last, hit testing from last to first. The children vector and each child's parent_ must agree,
 * and insertChild and removeChildAt change them together. Both send events on the way, and
 * listeners may change the tree, so state is read again after a dispatch instead of being assumed.
 * Events go out while the child is attached, since bubbling and stage() depend on the parent
 * links.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include "runtime/display/Painter.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace rt {

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, int index) {
    if (!child)
        throw std::logic_error("addChildAt: the child is null");
    if (index < 0 || index > numChildren())
        throw std::logic_error("addChildAt: index out of range");
    if (child->isContainer_ && static_cast<DisplayObjectContainer*>(child.get())->contains(this))
        throw std::logic_error("addChildAt: an object cannot be added to itself or to one of its descendants");
    // Moving a child within its own container sends no events. An insertion index may equal
    // numChildren(), but a position may not, so with 3 children index 3 becomes 2.
    if (child->parent_ == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // Listeners of the removal may have changed this container.
        index = std::min(index, numChildren());
        if (child->parent_)
            return; // they put it somewhere else
    }
    // The child is linked before any event, so listeners find it in place. If an ADDED listener
    // takes it off the stage again, broadcastStageEvent skips it.
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->dispatchEventWith(Event::ADDED, true);
    if (stage())
        broadcastStageEvent(*child, Event::ADDED_TO_STAGE);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose) {
    const int index = getChildIndex(child);
    if (index < 0)
        return nullptr;
    return removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren())
        throw std::logic_error("removeChildAt: index out of range");
    std::shared_ptr<DisplayObject> child = children_[static_cast<std::size_t>(index)];
    // Both events precede the unlinking: afterwards REMOVED could no longer bubble through this
    // container, and broadcastStageEvent would find no stage and skip the targets. The local
    // shared_ptr keeps the child alive meanwhile.
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage())
        broadcastStageEvent(*child, Event::REMOVED_FROM_STAGE);
    // A listener may already have removed the child or moved it to another parent, whose link must
    // not be cleared.
    if (child->parent_ == this) {
        // Listeners may have reordered the children meanwhile.
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it != children_.end())
            children_.erase(it);
        child->parent_ = nullptr;
    }
    if (dispose)
        child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren())
        end = numChildren() - 1;
    if (begin < 0)
        throw std::logic_error("removeChildren: index out of range");
    // Later children slide down after each removal, so the same index is removed repeatedly: with
    // 4 children, 1 to 2 removes index 1 twice and leaves the old 0 and 3. The size check covers
    // listeners that remove children themselves.
    for (int i = begin; i <= end && begin < numChildren(); ++i)
        removeChildAt(begin, dispose);
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(int index) const {
    const int n = numChildren();
    if (index < 0)
        index += n;
    if (index < 0 || index >= n)
        throw std::logic_error("getChildAt: index out of range");
    return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name)
            return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int old = getChildIndex(child);
    if (old < 0)
        throw std::logic_error("setChildIndex: not a child of this container");
    if (index < 0 || index >= numChildren())
        throw std::logic_error("setChildIndex: index out of range");
    if (old == index)
        return;
    // index is the final position, and the children between shift by one. In A B C D, moving A to
    // 2 gives B C A D; moving D to 1 gives A D B C.
    auto first = children_.begin();
    if (old < index) {
        std::rotate(first + old, first + old + 1, first + index + 1);
    } else {
        std::rotate(first + index, first + old, first + old + 1);
    }
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0)
        throw std::logic_error("swapChildren: not a child of this container");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw std::logic_error("swapChildrenAt: index out of range");
    std::swap(children_[static_cast<std::size_t>(a)], children_[static_cast<std::size_t>(b)]);
}

void DisplayObjectContainer::sortChildren(const ChildOrder& less) {
    std::stable_sort(children_.begin(), children_.end(), [&](const auto& l, const auto& r) { return less(*l, *r); });
}

// Climbs from the object through its parents, so the cost is its depth rather than the size of
// this subtree. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (; object; object = object->parent_)
        if (object == this)
            return true;
    return false;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& local) {
    if (!visible() || !touchable())
        return nullptr;
    if (!hitTestMask(local))
        return nullptr;
    // Goes from the topmost child down, so the first hit is the one drawn in front. A child with
    // no invertible matrix covers no area and is passed over.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& child = **it;
        if (child.isMask())
            continue;
        const Matrix& m = child.transformationMatrix();
        if (!m.invertible())
            continue;
        if (DisplayObject* hit = child.hitTest(m.inverted().transform(local)))
            return touchGroup_ ? this : hit;
    }
    return nullptr;
}

// Unlike hitTest, this ignores visibility, touchability and masks; hitTestMask relies on it when a
// container serves as a mask.
bool DisplayObjectContainer::containsPoint(const Point& local) const {
    for (const auto& child : children_) {
        const Matrix& m = child->transformationMatrix();
        if (m.invertible() && child->containsPoint(m.inverted().transform(local)))
            return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::contentBounds(const Matrix& toTarget) const {
    if (children_.empty())
        return DisplayObject::contentBounds(toTarget);
    // The inverted infinite box takes on the first child's edges: children spanning 0 to 10 and 30
    // to 50 give x 0 and width 50. Without the check for no children, the infinities would remain.
    double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
    for (const auto& child : children_) {
        const Rectangle cb = child->boundsWith(child->transformationMatrix().then(toTarget));
        l = std::min(l, cb.x);
        t = std::min(t, cb.y);
        r = std::max(r, cb.right());
        b = std::max(b, cb.bottom());
    }
    return Rectangle{l, t, r - l, b - t};
}

void DisplayObjectContainer::render(Painter& painter) {
    for (const auto& child : children_)
        painter.renderObject(*child);
}

void DisplayObjectContainer::dispose() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        (*it)->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::collectListeners(DisplayObject& from, const std::string& type,
                                              std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (from.hasEventListener(type)) {
        if (auto held = from.weak_from_this().lock())
            out.push_back(std::move(held));
    }
    if (from.isContainer_) {
        for (const auto& child : static_cast<DisplayObjectContainer&>(from).children_)
            collectListeners(*child, type, out);
    }
}

void DisplayObjectContainer::broadcastStageEvent(DisplayObject& from, const std::string& type) {
    // Targets are gathered before the first listener runs, as a listener that changes children_
    // would upset a walk in progress; the shared pointers keep them alive.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    collectListeners(from, type, targets);
    for (const auto& target : targets) {
        // Earlier listeners may have taken later objects off the stage (or back onto it).
        if (!target->stage())
            continue;
        // A new event for each target, because dispatchEvent leaves a target that is already set,
        // and a reused event would go on naming the first object.
        Event event(type);
        target->dispatchEvent(event);
    }
}

} // namespace rt
