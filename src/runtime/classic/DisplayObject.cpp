/*
 * Implements the common behaviour of nodes in a display tree: transform, bounds, hit testing,
 * rendering and event bubbling. Setters store a value and call invalidate(), which walks up to the
 * stage and marks it changed; off the stage this does nothing. Matrices chain from the object
 * outward through its parents, and hit tests run the same transforms backwards. render() applies
 * visibility, filters, alpha, mask and blend mode around renderSelf(), which applies the transform
 * and calls the draw() that subclasses override.
 */
#include "runtime/classic/DisplayObject.h"

#include "runtime/classic/DisplayObjectContainer.h"
#include "runtime/classic/FilterPass.h"
#include "runtime/classic/Stage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::classic {

namespace {

// Erase removes what is already there by the picture's alpha, and below paints behind it. Modes
// not listed draw as normal, so render() can treat them as plain.
cairo_operator_t operatorOf(BlendMode mode) {
    switch (mode) {
    case BlendMode::add:
        return CAIRO_OPERATOR_ADD;
    case BlendMode::multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::erase:
        return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::below:
        return CAIRO_OPERATOR_DEST_OVER;
    default:
        return CAIRO_OPERATOR_OVER;
    }
}

void applyMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
}

} // namespace

DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double x) {
    x_ = x;
    invalidate();
}

void DisplayObject::setY(double y) {
    y_ = y;
    invalidate();
}

void DisplayObject::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    invalidate();
}

void DisplayObject::setScaleX(double s) {
    scaleX_ = s;
    invalidate();
}

void DisplayObject::setScaleY(double s) {
    scaleY_ = s;
    invalidate();
}

void DisplayObject::setRotation(double degrees) {
    rotation_ = degrees;
    invalidate();
}

void DisplayObject::setAlpha(double alpha) {
    // Values out of range are clamped, so 1.5 is stored as 1.
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    invalidate();
}

void DisplayObject::setVisible(bool visible) {
    visible_ = visible;
    invalidate();
}

void DisplayObject::setBlendMode(BlendMode mode) {
    blendMode_ = mode;
    invalidate();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // A self mask would make hitsShape() call itself without end. The check comes before the
    // assignment, so the old mask survives the throw.
    if (mask.get() == this)
        throw std::logic_error("DisplayObject.setMask: an object cannot mask itself");
    mask_ = std::move(mask);
    invalidate();
}

void DisplayObject::setFilters(std::vector<BitmapFilter> filters) {
    filters_ = std::move(filters);
    invalidate();
}

// Walks to the topmost ancestor and returns it only if it is a Stage, so a detached subtree gives
// null and a stage gives itself.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::removeFromParent() {
    if (parent_)
        parent_->removeChild(*this);
}

void DisplayObject::invalidate() const {
    if (Stage* s = stage())
        s->markChanged();
}

void DisplayObject::setParent(DisplayObjectContainer* parent) {
    parent_ = parent;
}

void DisplayObject::onStageChanged(Stage* previous, Stage* now) {
    // The stage is told before the event goes out, so it already knows the object has left when
    // the REMOVED_FROM_STAGE listeners run.
    if (previous && !now)
        previous->objectLeft(*this);
    dispatchEventWith(now ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
}

// The order is scale, rotate, move, so the position is not scaled. With scale 2, no rotation and
// position (10, 0), the point (1, 0) lands on (12, 0); moving first would give (22, 0).
Matrix DisplayObject::transformationMatrix() const {
    Matrix m = Matrix::scaling(scaleX_, scaleY_);
    if (rotation_ != 0)
        m = m.then(Matrix::rotation(rotation_ * std::numbers::pi / 180));
    return m.then(Matrix::translation(x_, y_));
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = transformationMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        m = m.then(p->transformationMatrix());
    return m;
}

Point DisplayObject::localToGlobal(const Point& p) const {
    return globalMatrix().transform(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
    const Matrix m = globalMatrix();
    // A matrix that cannot be inverted, such as one with a zero scale, has no local point to give.
    // NaN marks that, and range tests like the one in Bitmap fail on it, so nothing is hit.
    if (!m.invertible())
        return {std::nan(""), std::nan("")};
    return m.inverted().transform(p);
}

Rectangle DisplayObject::localBounds() const {
    return contentBounds();
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    const Rectangle local = localBounds();
    if (!targetSpace || targetSpace == this || local.isEmpty())
        return local;
    // The route goes up to the root and back down, so the target need not be an ancestor, but both
    // objects must share a root for the result to mean anything.
    Matrix toTarget = globalMatrix();
    const Matrix target = targetSpace->globalMatrix();
    if (!target.invertible())
        return {};
    toTarget = toTarget.then(target.inverted());
    return toTarget.transform(local);
}

Rectangle DisplayObject::boundsInParent() const {
    const Rectangle local = localBounds();
    if (local.isEmpty())
        return {};
    return transformationMatrix().transform(local);
}

bool DisplayObject::hitsContent(double, double) const {
    return false;
}

Point DisplayObject::toLocal(const Point& parentPoint) const {
    const Matrix m = transformationMatrix();
    if (!m.invertible())
        return {std::nan(""), std::nan("")};
    return m.inverted().transform(parentPoint);
}

// Alpha plays no part here, so a fully faded object that is still visible can be hit.
bool DisplayObject::hitsShape(const Point& parentPoint) const {
    if (!visible_)
        return false;
    // The mask lies in this object's parent space, as it is drawn.
    if (mask_ && !mask_->hitsShape(parentPoint))
        return false;
    const Point local = toLocal(parentPoint);
    return hitsContent(local.x, local.y);
}

DisplayObject* DisplayObject::hitTest(const Point& parentPoint) {
    if (!mouseEnabled_ || !hitsShape(parentPoint))
        return nullptr;
    return this;
}

// Unlike hitTest(), this ignores mouseEnabled_. Without a parent, the stage point already is the
// parent point.
bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    const Point p = parent_ ? parent_->globalToLocal({stageX, stageY}) : Point{stageX, stageY};
    return hitsShape(p);
}

void DisplayObject::draw(cairo_t*) const {}

// Applies only the transform and the content. Visibility, alpha, filters, mask and blend mode are
// left to render(), so an object drawn through here as a mask does not use its own.
void DisplayObject::renderSelf(cairo_t* cr) const {
    // An object scaled to nothing draws nothing: Cairo would refuse its matrix and stop drawing
    // everything after it.
    const Matrix m = transformationMatrix();
    const double determinant = m.a * m.d - m.b * m.c;
    if (determinant == 0 || !std::isfinite(determinant))
        return;
    cairo_save(cr);
    applyMatrix(cr, m);
    draw(cr);
    cairo_restore(cr);
}

void DisplayObject::render(cairo_t* cr) const {
    if (!visible_ || alpha_ <= 0)
        return;
    // The plain case draws straight to the target and avoids the cost of an intermediate picture.
    const bool plain = filters_.empty() && !mask_ && alpha_ >= 1 && operatorOf(blendMode_) == CAIRO_OPERATOR_OVER;
    if (plain) {
        renderSelf(cr);
        return;
    }
    // The object is first drawn into a transparent group, so that overlapping parts fade and blend
    // as one picture instead of showing through each other.
    cairo_push_group(cr);
    renderSelf(cr);
    cairo_pattern_t* picture = cairo_pop_group(cr);
    // Filters run before alpha and mask, so a glow or shadow is faded and cut along with the
    // object.
    if (!filters_.empty()) {
        cairo_pattern_t* filtered = FilterPass::apply(picture, filters_);
        cairo_pattern_destroy(picture);
        picture = filtered;
    }
    // cairo_mask takes no opacity, so with a mask the alpha has to be worked into the picture
    // beforehand. Without a mask the final paint applies it, and doing both would fade twice: 0.5
    // would end as 0.25.
    if (alpha_ < 1 && mask_) {
        cairo_push_group(cr);
        cairo_set_source(cr, picture);
        cairo_paint_with_alpha(cr, alpha_);
        // The context holds its own reference to the source pattern, so this one can be released
        // before the group is popped.
        cairo_pattern_destroy(picture);
        picture = cairo_pop_group(cr);
    }
    cairo_save(cr);
    cairo_set_operator(cr, operatorOf(blendMode_));
    if (mask_) {
        // The mask is drawn in this object's parent space, with its own transform, at full opacity.
        cairo_push_group(cr);
        mask_->renderSelf(cr);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_set_source(cr, picture);
        // Only the alpha of the shape counts, not its colours.
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    } else {
        cairo_set_source(cr, picture);
        cairo_paint_with_alpha(cr, alpha_);
    }
    cairo_restore(cr);
    cairo_pattern_destroy(picture);
}

// An event that does not bubble goes to this object's listeners alone. A bubbling one runs here
// first and then on each ancestor, nearest first.
void DisplayObject::dispatchEvent(Event& event) {
    if (!event.bubbles()) {
        EventDispatcher::dispatchEvent(event);
        return;
    }
    // The chain is fixed before the first listener runs, and kept alive until the last.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<DisplayObject*> chain;
    for (DisplayObject* o = this; o; o = o->parent_) {
        chain.push_back(o);
        if (auto held = o->weak_from_this().lock())
            keep.push_back(std::move(held));
    }
    EventDispatcher::dispatchEvent(event);
    // Index 0 is this object, which has already been served. The stop flag is tested before each
    // ancestor, so a listener that stops the event keeps it from the next one up.
    for (std::size_t i = 1; i < chain.size() && !event.stopsPropagation(); ++i)
        chain[i]->invokeListeners(event);
}

} // namespace rt::classic
