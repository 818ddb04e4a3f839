// Places the children of one display container when update() is called; the base chooses and
// measures the children and can size the container to them. It never listens for changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
} // namespace rt

namespace orvane {

class Layout {
public:
    // The target must outlive the layout (it usually holds it in its layout slot).
    explicit Layout(rt::DisplayObjectContainer* target);
    virtual ~Layout() = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // The explicit list, used while auto is false.
    virtual void add(std::shared_ptr<rt::DisplayObject> child);
    virtual void remove(const rt::DisplayObject* child);
    virtual std::uint32_t getTotalChildren() const;
    // Every child, visible or not, in walk order (last to first with reverse).
    virtual void forEachChild(const std::function<void(rt::DisplayObject&)>& f) const;
    virtual rt::DisplayObject* getChildAt(std::uint32_t i) const;
    // The base only sizes the target to its children when resize is true.
    virtual void update(bool resize = false);

    // The extent of the visible children, always including the origin.
    virtual double childrenWidth() const;
    virtual double childrenHeight() const;

    rt::DisplayObjectContainer* target() const { return target_; }

    bool autoChildren = true;
    bool reverse = false;

protected:
    // w or h for a Container, the display size otherwise, cut to a mask's far edge.
    virtual double getWidth(const rt::DisplayObject& o) const;
    virtual double getHeight(const rt::DisplayObject& o) const;
    // Visible children only, in walk order.
    void forEachVisible(const std::function<void(rt::DisplayObject&)>& f) const;

    // Running positions are whole and never below 0: the fraction of the sum is dropped.
    static double advance(double running, double by);
    // A size as an unsigned whole number.
    static double whole(double size);

    rt::DisplayObjectContainer* target_;
    std::vector<std::shared_ptr<rt::DisplayObject>> children_;
};

} // namespace orvane
