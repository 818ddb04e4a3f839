// The base of everything on the display list: transform, alpha, visibility, touchability, a mask,
// bounds in any space and hit tests. Objects are owned through std::shared_ptr; a custom object
// (a text field, say) overrides render, contentBounds and containsPoint.
#pragma once

#include "runtime/display/BlendMode.h"
#include "runtime/display/ColorMatrix.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {

class DisplayObjectContainer;
class Painter;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    double x() const { return x_; }
    void setX(double v) { set(x_, v); }
    double y() const { return y_; }
    void setY(double v) { set(y_, v); }
    void setPosition(double px, double py) { setX(px), setY(py); }
    double pivotX() const { return pivotX_; }
    void setPivotX(double v) { set(pivotX_, v); }
    double pivotY() const { return pivotY_; }
    void setPivotY(double v) { set(pivotY_, v); }
    double scaleX() const { return scaleX_; }
    void setScaleX(double v) { set(scaleX_, v); }
    double scaleY() const { return scaleY_; }
    void setScaleY(double v) { set(scaleY_, v); }
    // Reads the horizontal scale; writes both.
    double scale() const { return scaleX_; }
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    double skewX() const { return skewX_; }
    void setSkewX(double radians);
    double skewY() const { return skewY_; }
    void setSkewY(double radians);
    // Radians, kept within [-π, π].
    double rotation() const { return rotation_; }
    void setRotation(double radians);

    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    DisplayObjectContainer* parent() const { return parent_; }
    // The topmost ancestor (the object itself without a parent).
    DisplayObject* root();
    // The stage this object is on, or null.
    Stage* stage();
    bool isDisposed() const { return disposed_; }

    // Visible, not transparent and not squashed to nothing.
    bool hasVisibleArea() const { return visible_ && alpha_ > 0 && scaleX_ != 0 && scaleY_ != 0; }

    // From this object's coordinates to its parent's.
    const Matrix& transformationMatrix() const;
    // From this object's coordinates to targetSpace's; null is the space above the root (the
    // stage's coordinates for an object on the stage). Throws std::logic_error when the two are
    // not in one tree.
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Bounds in targetSpace, cut to the mask's bounds unless the mask is inverted.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Bounds with this object's coordinates mapped by toTarget.
    Rectangle boundsWith(const Matrix& toTarget) const;

    // The size in the parent's coordinates; writing it scales the object.
    double width() const;
    virtual void setWidth(double value);
    double height() const;
    virtual void setHeight(double value);

    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // The deepest visible, touchable object under a point of this object's coordinates, or null.
    virtual DisplayObject* hitTest(const Point& local);
    // Whether the point lies on the object's geometry, whatever its flags.
    virtual bool containsPoint(const Point& local) const;
    // Whether the point is inside the mask (outside it for an inverted mask); true without a mask.
    bool hitTestMask(const Point& local) const;

    // Any display object; one without a parent lives in this object's coordinates, one on the
    // display list where it is. A mask masks one object at a time and is not drawn as content.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool maskInverted() const { return maskInverted_; }
    void setMaskInverted(bool v) { maskInverted_ = v; }
    bool isMask() const { return maskee_ != nullptr; }

    // A colour filter over what the object draws; none by default.
    const ColorMatrix* colorMatrix() const { return colorMatrix_.get(); }
    void setColorMatrix(const ColorMatrix& matrix) { colorMatrix_ = std::make_shared<const ColorMatrix>(matrix); }
    void clearColorMatrix() { colorMatrix_.reset(); }

    // Moves the pivot to a side ("left", "center", "right"; "top", "center", "bottom") of the
    // object's own bounds.
    void alignPivot(std::string_view horizontal = "center", std::string_view vertical = "center");

    void removeFromParent(bool dispose = false);
    // Drops every listener and disposes a mask that is not on the display list.
    virtual void dispose();

    // Draws the object's content; the painter already holds its transform, alpha and mask.
    virtual void render(Painter& painter);

    // Bubbling events go up the parents; each listener sees its object as current target.
    void dispatchEvent(Event& event) override;

protected:
    // Bounds of the content alone, without the mask.
    virtual Rectangle contentBounds(const Matrix& toTarget) const;
    virtual bool isStage() const { return false; }
    void setTransformChanged() { transformDirty_ = true; }
    // Set by containers, so that walks over the tree need no type checks.
    bool isContainer_ = false;

private:
    friend class DisplayObjectContainer;

    void set(double& field, double v) {
        if (field != v) {
            field = v;
            transformDirty_ = true;
        }
    }
    const DisplayObject* commonAncestor(const DisplayObject* other) const;

    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1;
    double skewX_ = 0, skewY_ = 0, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool maskInverted_ = false;
    bool disposed_ = false;
    mutable bool transformDirty_ = true;
    BlendMode blendMode_ = BlendMode::inherit;
    mutable Matrix local_;
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskee_ = nullptr;
    std::shared_ptr<const ColorMatrix> colorMatrix_;
};

} // namespace rt
