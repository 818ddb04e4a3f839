// A classic display object holding children drawn in order (the last on top); "added",
// "addedToStage", "removed" and "removedFromStage" as in the GPU layer.
#pragma once

#include "runtime/classic/DisplayObject.h"

#include <memory>
#include <vector>

namespace rt::classic {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Moves the child here from any other parent (to the new index when it is already here);
    // throws std::logic_error for null, itself or a parent.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        const std::size_t top = children_.size() - (child && child->parent() == this ? 1 : 0);
        insertChild(child, top);
        return child;
    }
    template <class T> std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, std::size_t index) {
        insertChild(child, index);
        return child;
    }
    // False when it is not a child.
    bool removeChild(const DisplayObject& child);
    void removeChildren();
    std::size_t numChildren() const { return children_.size(); }
    const std::shared_ptr<DisplayObject>& getChildAt(std::size_t index) const;
    // numChildren() when it is not a child.
    std::size_t getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObject& child, std::size_t index);
    bool contains(const DisplayObject& object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Whether the children take pointer input themselves (else this object does for them).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool on) { mouseChildren_ = on; }

    DisplayObject* hitTest(const Point& parentPoint) override;
    bool hitsShape(const Point& parentPoint) const override;

protected:
    void draw(cairo_t* cr) const override;
    Rectangle localBounds() const override;
    void onStageChanged(Stage* previous, Stage* now) override;

private:
    void insertChild(std::shared_ptr<DisplayObject> child, std::size_t index);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

} // namespace rt::classic
