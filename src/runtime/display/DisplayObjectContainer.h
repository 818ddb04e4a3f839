// A display object with children drawn in index order (the last on top). Adding and removing send
// "added"/"removed" (bubbling) to the child and "addedToStage"/"removedFromStage" to the child and
// every descendant when the move joins or leaves the stage.
#pragma once

#include "runtime/display/DisplayObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class DisplayObjectContainer : public DisplayObject {
public:
    using ChildOrder = std::function<bool(const DisplayObject&, const DisplayObject&)>;

    DisplayObjectContainer() { isContainer_ = true; }

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Takes the child from its former parent first. Adding a child of this container again moves it.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, numChildren());
        return child;
    }
    template <class T> std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        insertChild(std::shared_ptr<DisplayObject>(child), index);
        return child;
    }
    // Null when the object is not a child.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Children from begin to end, both included; an end below 0 is the last child.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    // A negative index counts from the end.
    const std::shared_ptr<DisplayObject>& getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // A stable sort by a less-than comparison.
    void sortChildren(const ChildOrder& less);
    // True for the container itself and every descendant.
    bool contains(const DisplayObject* object) const;

    // A touch group is hit as one object: a hit on any child returns the container.
    bool touchGroup() const { return touchGroup_; }
    void setTouchGroup(bool v) { touchGroup_ = v; }

    DisplayObject* hitTest(const Point& local) override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) override;
    // Disposes every child, then the container; the children stay attached.
    void dispose() override;

protected:
    Rectangle contentBounds(const Matrix& toTarget) const override;
    // Appends the object and its descendants that listen to the type, parents first.
    static void collectListeners(DisplayObject& from, const std::string& type,
                                 std::vector<std::shared_ptr<DisplayObject>>& out);

private:
    void insertChild(std::shared_ptr<DisplayObject> child, int index);
    void broadcastStageEvent(DisplayObject& from, const std::string& type);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool touchGroup_ = false;
};

} // namespace rt
