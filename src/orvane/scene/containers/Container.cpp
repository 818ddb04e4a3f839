/*
 * Fills a display container from a record and gives it a layout size apart from its measured one.
 * setup stores the record, then sends each key through setProperty to a shared table of setters.
 * The static size helpers let callers treat containers and plain display objects alike, using the
 * layout size where there is one.
 */
#include "orvane/scene/containers/Container.h"

#include "orvane/scene/containers/Spacing.h"

#include <stdexcept>

namespace orvane {

void Container::setup(const Value& record) {
    if (!record.is_null() && !record.is_object())
        throw std::logic_error("setup: the record must be an object, not " + std::string(record.type_name()));
    if (&record == &data_) {
        // Setters may replace data while the keys are walked.
        const Value again = record;
        // The copy has another address than data_, so this call takes the normal path and the
        // recursion ends there.
        setup(again);
        return;
    }
    data_ = record;
    if (record.is_null())
        return;
    // The result of setProperty is dropped, so a false for one key does not stop the rest.
    for (auto it = record.begin(); it != record.end(); ++it)
        setProperty(it.key(), it.value());
}

void Container::cleanup() {
    data_ = nullptr;
}

void Container::resize(double width, double height) {
    setW(width);
    setH(height);
}

// -1 stands for "not set" and falls back to the measured width, so setW(-1) undoes an explicit
// one.
double Container::w() const {
    return explicitWidth_ != -1 ? explicitWidth_ : width();
}

void Container::setW(double value) {
    explicitWidth_ = value;
}

double Container::h() const {
    return explicitHeight_ != -1 ? explicitHeight_ : height();
}

void Container::setH(double value) {
    explicitHeight_ = value;
}

// Works from w() and h(), so an explicit size wins over the measured one. The pivot does not
// follow later size changes; call this again after them.
void Container::centerPivot() {
    setPivotX(Spacing::integerHalf(w()));
    setPivotY(Spacing::integerHalf(h()));
}

// Maps two opposite corners only, so it expects no rotation or skew up to the stage. At scale 2
// and stage position (5, 5) with no pivot, {10, 20, 100, 50} becomes {25, 45, 200, 100}.
rt::Rectangle Container::localToGlobalBounds(const rt::Rectangle& rect) const {
    const rt::Point topLeft = localToGlobal({rect.x, rect.y});
    const rt::Point bottomRight = localToGlobal({rect.x + rect.width, rect.y + rect.height});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

// cleanup comes first so that it runs before the base has disposed of anything.
void Container::dispose() {
    cleanup();
    rt::DisplayObjectContainer::dispose();
}

double Container::getWidth(const rt::DisplayObject& o) {
    const auto* c = dynamic_cast<const Container*>(&o);
    return c ? c->w() : o.width();
}

double Container::getHeight(const rt::DisplayObject& o) {
    const auto* c = dynamic_cast<const Container*>(&o);
    return c ? c->h() : o.height();
}

// A Container only records the explicit size here; its "width" setter in the table below is a
// different one, taken from DisplayObject.
void Container::setWidth(rt::DisplayObject& o, double width) {
    if (auto* c = dynamic_cast<Container*>(&o))
        c->setW(width);
    else
        o.setWidth(width);
}

void Container::setHeight(rt::DisplayObject& o, double height) {
    if (auto* c = dynamic_cast<Container*>(&o))
        c->setH(height);
    else
        o.setHeight(height);
}

const SetterTable<Container>& Container::setters() {
    // Built on the first call and then shared by all containers.
    static const SetterTable<Container> table = [] {
        using rt::DisplayObject;
        SetterTable<Container> t;
        t.writer("x", &DisplayObject::setX)
            .writer("y", &DisplayObject::setY)
            .writer("pivotX", &DisplayObject::setPivotX)
            .writer("pivotY", &DisplayObject::setPivotY)
            .writer("scaleX", &DisplayObject::setScaleX)
            .writer("scaleY", &DisplayObject::setScaleY)
            .writer("scale", &DisplayObject::setScale)
            .writer("skewX", &DisplayObject::setSkewX)
            .writer("skewY", &DisplayObject::setSkewY)
            .writer("rotation", &DisplayObject::setRotation)
            .writer("alpha", &DisplayObject::setAlpha)
            .writer("visible", &DisplayObject::setVisible)
            .writer("touchable", &DisplayObject::setTouchable)
            .writer("name", &DisplayObject::setName)
            .writer("width", &DisplayObject::setWidth)
            .writer("height", &DisplayObject::setHeight)
            .writer("touchGroup", &rt::DisplayObjectContainer::setTouchGroup)
            .writer("w", &Container::setW)
            .writer("h", &Container::setH);
        return t;
    }();
    return table;
}

// A null `b` keeps the present background. Index 0 puts the new one behind the other children, and
// the old one leaves first so that only one stays attached.
void Container::replaceBackground(std::shared_ptr<rt::DisplayObject>& slot,
                                  const std::shared_ptr<rt::DisplayObject>& b) {
    if (!b)
        return;
    if (slot)
        slot->removeFromParent();
    slot = b;
    addChildAt(b, 0);
}

bool Container::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
