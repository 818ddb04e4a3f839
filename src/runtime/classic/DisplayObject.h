// An object of the classic display list (drawn with Cairo above the GPU layer): position, scale,
// rotation in degrees, opacity, blend mode, mask and bitmap filters, and events that bubble up the
// parents. Subclasses draw themselves in their own coordinates.
#pragma once

#include "runtime/classic/BitmapFilter.h"
#include "runtime/display/BlendMode.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace rt::classic {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double s);
    void setScaleY(double s);
    // Degrees, clockwise.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode);

    // Drawn in the parent's space instead of being drawn; only what it paints of this object shows.
    // A mask is not on the display list.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    const std::vector<BitmapFilter>& filters() const { return filters_; }
    void setFilters(std::vector<BitmapFilter> filters);

    // Whether pointer input may stop at this object.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool on) { mouseEnabled_ = on; }

    DisplayObjectContainer* parent() const { return parent_; }
    // Null when not on a stage.
    Stage* stage() const;
    void removeFromParent();

    // The transform into the parent's space, and into the stage's.
    Matrix transformationMatrix() const;
    Matrix globalMatrix() const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;

    // What the object draws, in its own coordinates (without filters); empty when nothing.
    virtual Rectangle contentBounds() const { return {}; }
    // The bounds in another object's space (its own when null), children included.
    Rectangle getBounds(const DisplayObject* targetSpace = nullptr) const;
    // The size of the bounds in the parent's space.
    double width() const { return boundsInParent().width; }
    double height() const { return boundsInParent().height; }
    Rectangle boundsInParent() const;

    // The deepest interactive object under a point of the parent's space (the stage's for the
    // stage), or null. A point is on a shape where its fill or stroke covers it; masks cut it.
    virtual DisplayObject* hitTest(const Point& parentPoint);
    // Whether a point of the parent's space lies on the content or the children's, masks included.
    virtual bool hitsShape(const Point& parentPoint) const;
    // The parent's point in this object's space.
    Point toLocal(const Point& parentPoint) const;
    // Whether the point in the stage's space lies on what this object draws.
    bool hitTestPoint(double stageX, double stageY) const;

    // Draws the object with its children, effects and mask; cr holds the parent's transform.
    void render(cairo_t* cr) const;

    // Bubbling events run the listeners of every parent after the target's, until one stops it.
    void dispatchEvent(Event& event) override;

    // Marks the stage's picture as out of date.
    void invalidate() const;

protected:
    // Draws only the object's own content, in its own coordinates.
    virtual void draw(cairo_t* cr) const;
    // Whether the local point lies on the object's own content.
    virtual bool hitsContent(double localX, double localY) const;
    // Union of content and children, for getBounds, in this object's coordinates.
    virtual Rectangle localBounds() const;
    virtual void onStageChanged(Stage* previous, Stage* now);

private:
    friend class DisplayObjectContainer;
    void renderSelf(cairo_t* cr) const;
    void setParent(DisplayObjectContainer* parent);

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    BlendMode blendMode_ = BlendMode::normal;
    std::shared_ptr<DisplayObject> mask_;
    std::vector<BitmapFilter> filters_;
    DisplayObjectContainer* parent_ = nullptr;
};

} // namespace rt::classic
