/*
 * Computes where an object sits in its tree and answers from that its bounds, its size, point hits
 * and the path of its events. Setters of position, pivot, scale, skew and rotation mark the local
 * matrix dirty, and transformationMatrix rebuilds it on the next read; conversions between spaces
 * chain these matrices along the parent links. A mask is owned by the object it masks but points
 * back to it with a raw pointer, so setMask and the destructor keep both ends in step.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Painter.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace rt {

namespace {
// std::remainder subtracts the nearest whole number of turns, so 3π/2 becomes -π/2 and the result
// lies in [-π, π]. Infinities and NaN come back unchanged.
double normalizeAngle(double radians) {
    if (!std::isfinite(radians))
        return radians;
    double r = std::remainder(radians, 2 * std::numbers::pi);
    return r;
}
} // namespace

// The mask is shared and can outlive this object, so its back pointer is cleared here rather than
// left dangling.
DisplayObject::~DisplayObject() {
    if (mask_ && mask_->maskee_ == this)
        mask_->maskee_ = nullptr;
}

void DisplayObject::setSkewX(double radians) {
    set(skewX_, normalizeAngle(radians));
}
void DisplayObject::setSkewY(double radians) {
    set(skewY_, normalizeAngle(radians));
}
void DisplayObject::setRotation(double radians) {
    set(rotation_, normalizeAngle(radians));
}
void DisplayObject::setAlpha(double v) {
    alpha_ = std::clamp(v, 0.0, 1.0);
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() {
    DisplayObject* r = root();
    return r->isStage() ? static_cast<Stage*>(r) : nullptr;
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (transformDirty_) {
        transformDirty_ = false;
        Matrix& m = local_;
        // Both branches make the pivot land on (x, y): with x 100, pivotX 10, scaleX 2 and no
        // rotation, tx is 80, and local 10 maps to 80 + 20 = 100.
        if (skewX_ == 0 && skewY_ == 0 && rotation_ == 0) {
            m = Matrix{scaleX_, 0, 0, scaleY_, x_ - pivotX_ * scaleX_, y_ - pivotY_ * scaleY_};
        } else {
            m.a = scaleX_ * std::cos(rotation_ + skewY_);
            m.b = scaleX_ * std::sin(rotation_ + skewY_);
            m.c = -scaleY_ * std::sin(rotation_ + skewX_);
            m.d = scaleY_ * std::cos(rotation_ + skewX_);
            m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
            m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
        }
    }
    return local_;
}

// Brings both sides to equal depth, then climbs in step until they meet. Objects of different
// trees reach null together, so null means no common ancestor.
const DisplayObject* DisplayObject::commonAncestor(const DisplayObject* other) const {
    auto depth = [](const DisplayObject* o) {
        int n = 0;
        for (; o; o = o->parent_)
            ++n;
        return n;
    };
    const DisplayObject* a = this;
    const DisplayObject* b = other;
    int da = depth(a), db = depth(b);
    for (; da > db; --da)
        a = a->parent_;
    for (; db > da; --db)
        b = b->parent_;
    while (a != b) {
        a = a->parent_;
        b = b->parent_;
    }
    return a;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this)
        return Matrix{};
    if (targetSpace && targetSpace == parent_)
        return transformationMatrix();
    if (!targetSpace) {
        Matrix m = transformationMatrix();
        for (const DisplayObject* p = parent_; p; p = p->parent_)
            m = m.then(p->transformationMatrix());
        return m;
    }
    const DisplayObject* common = commonAncestor(targetSpace);
    if (!common)
        throw std::logic_error("getTransformationMatrix: the object and the target space are not in one tree");
    // Each walk leads one side up to the common ancestor, and inverting the target's walk gives
    // the way back down. For a target that is itself the ancestor, the second walk stays the
    // identity.
    Matrix up;
    for (const DisplayObject* o = this; o != common; o = o->parent_)
        up = up.then(o->transformationMatrix());
    Matrix targetUp;
    for (const DisplayObject* o = targetSpace; o != common; o = o->parent_)
        targetUp = targetUp.then(o->transformationMatrix());
    if (!targetUp.invertible())
        throw std::logic_error("getTransformationMatrix: the target space has a zero scale");
    return up.then(targetUp.inverted());
}

Rectangle DisplayObject::contentBounds(const Matrix& toTarget) const {
    const Point o = toTarget.transform(0, 0);
    return Rectangle{o.x, o.y, 0, 0};
}

Rectangle DisplayObject::boundsWith(const Matrix& toTarget) const {
    Rectangle r = contentBounds(toTarget);
    if (mask_ && !maskInverted_) {
        // A parentless mask's own matrix already leads into this object's space; one with a parent
        // is converted through the tree. Calling boundsWith rather than contentBounds lets a
        // mask's own mask cut the box too.
        const Matrix maskToTarget = mask_->parent_ ? mask_->getTransformationMatrix(this).then(toTarget)
                                                   : mask_->transformationMatrix().then(toTarget);
        r = r.intersection(mask_->boundsWith(maskToTarget));
    }
    return r;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return boundsWith(getTransformationMatrix(targetSpace));
}

double DisplayObject::width() const {
    return getBounds(parent_).width;
}
double DisplayObject::height() const {
    return getBounds(parent_).height;
}

// For an unrotated object, width over scale is the unscaled width: 100 at scaleX 2 gives 50, so
// setWidth(200) sets scaleX to 4. copysign keeps a mirrored object mirrored (-2 becomes -4) and
// ignores the sign of value.
void DisplayObject::setWidth(double value) {
    double actual;
    // A scale near zero cannot be divided out, so the width is measured at scale 1 instead. The
    // negated comparison sends NaN this way as well.
    const bool zeroScale = !(std::abs(scaleX_) >= 1e-8);
    if (zeroScale) {
        setScaleX(1);
        actual = width();
    } else {
        actual = std::abs(width() / scaleX_);
    }
    if (actual > 0 && std::isfinite(actual))
        setScaleX(std::copysign(value / actual, scaleX_));
}

void DisplayObject::setHeight(double value) {
    double actual;
    const bool zeroScale = !(std::abs(scaleY_) >= 1e-8);
    if (zeroScale) {
        setScaleY(1);
        actual = height();
    } else {
        actual = std::abs(height() / scaleY_);
    }
    if (actual > 0 && std::isfinite(actual))
        setScaleY(std::copysign(value / actual, scaleY_));
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    const Matrix m = getTransformationMatrix(nullptr);
    if (!m.invertible())
        throw std::logic_error("globalToLocal: the object has a zero scale");
    return m.inverted().transform(global);
}

bool DisplayObject::containsPoint(const Point& local) const {
    return contentBounds(Matrix{}).contains(local);
}

bool DisplayObject::hitTestMask(const Point& local) const {
    if (!mask_)
        return true;
    const Matrix toMask = mask_->parent_ ? mask_->getTransformationMatrix(this) : mask_->transformationMatrix();
    bool hit = false;
    // A mask squashed to nothing contains no point: hit stays false, which an inverted mask turns
    // into true.
    if (toMask.invertible())
        hit = mask_->containsPoint(toMask.inverted().transform(local));
    return maskInverted_ ? !hit : hit;
}

DisplayObject* DisplayObject::hitTest(const Point& local) {
    if (!visible_ || !touchable_)
        return nullptr;
    if (!hitTestMask(local))
        return nullptr;
    return containsPoint(local) ? this : nullptr;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this)
        throw std::logic_error("setMask: an object cannot mask itself");
    if (mask == mask_)
        return;
    if (mask_ && mask_->maskee_ == this)
        mask_->maskee_ = nullptr;
    // maskee_ can name a single object, so a mask in use elsewhere is taken from its former owner.
    // The mask parameter holds a reference, so this reset cannot destroy it.
    if (mask && mask->maskee_ && mask->maskee_ != this)
        mask->maskee_->mask_.reset();
    mask_ = std::move(mask);
    if (mask_)
        mask_->maskee_ = this;
}

// Works in the object's own space: bounds starting at -10 with width 50 put the centre at 15. x
// and y are left alone, so a changed pivot shifts the object within its parent.
void DisplayObject::alignPivot(std::string_view horizontal, std::string_view vertical) {
    const Rectangle b = getBounds(this);
    auto place = [](std::string_view align, double start, double size, std::string_view low, std::string_view high) {
        if (align == low)
            return start;
        if (align == "center")
            return start + size / 2;
        if (align == high)
            return start + size;
        throw std::logic_error("alignPivot: unknown alignment \"" + std::string(align) + "\"");
    };
    setPivotX(place(horizontal, b.x, b.width, "left", "right"));
    setPivotY(place(vertical, b.y, b.height, "top", "bottom"));
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        // The returned pointer is dropped here, so if the container held the last reference, the
        // object is destroyed before this call returns.
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void DisplayObject::dispose() {
    removeEventListeners();
    if (mask_ && !mask_->parent_)
        mask_->dispose();
    disposed_ = true;
}

void DisplayObject::render(Painter&) {}

void DisplayObject::dispatchEvent(Event& event) {
    if (!event.target_)
        event.target_ = this;
    if (!event.bubbles_) {
        if (!hasEventListener(event.type_))
            return;
        auto keep = weak_from_this().lock();
        invokeListeners(event);
        return;
    }
    bool anyone = false;
    for (DisplayObject* o = this; o && !anyone; o = o->parent_)
        anyone = o->hasEventListener(event.type_);
    if (!anyone)
        return;
    // The chain is fixed before the first listener runs, and kept alive until the last.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    // Holds the order of the walk; an object without a shared_ptr owner is missing from keep but
    // is still visited.
    std::vector<DisplayObject*> chain;
    for (DisplayObject* o = this; o; o = o->parent_) {
        chain.push_back(o);
        if (auto held = o->weak_from_this().lock())
            keep.push_back(std::move(held));
    }
    for (DisplayObject* o : chain) {
        o->invokeListeners(event);
        if (event.stopsPropagation_)
            break;
    }
}

} // namespace rt
