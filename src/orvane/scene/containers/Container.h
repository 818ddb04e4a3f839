// The base of every widget and view: a display container with an explicit size that may be left
// open (-1: the measured size), set-up from a record through its table of named setters, clean-up,
// and a slot for a layout. Subclasses add entries by overriding setters() and setProperty().
#pragma once

#include "orvane/scene/containers/SetterTable.h"
#include "orvane/utils/Value.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Rectangle.h"

#include <memory>
#include <string_view>

namespace orvane {

class Layout;

class Container : public rt::DisplayObjectContainer {
public:
    Container() = default;

    // Stores the record in data, then sets every property it names; other keys are ignored. A null
    // record stores null and sets nothing; anything but an object or null is refused unchanged.
    virtual void setup(const Value& record);
    // Sets data back to null; overrides release what their setup built.
    virtual void cleanup();
    // Writes w, then h, through the (overridable) writers.
    virtual void resize(double width, double height);

    // The explicit width, or the measured one while it is -1.
    virtual double w() const;
    virtual void setW(double value);
    virtual double h() const;
    virtual void setH(double value);

    // The pivot at half of w and h, each halved as an integer.
    virtual void centerPivot();
    // The rectangle's corners taken to stage coordinates; negative sizes when the transform mirrors.
    virtual rt::Rectangle localToGlobalBounds(const rt::Rectangle& rect) const;
    // Cleans up once more, then disposes the container and its children.
    void dispose() override;

    const Value& data() const { return data_; }

    // w and h for a Container, else the object's measured (scaled) size.
    static double getWidth(const rt::DisplayObject& o);
    static double getHeight(const rt::DisplayObject& o);
    // w and h for a Container; a plain object is scaled to the size.
    static void setWidth(rt::DisplayObject& o, double width);
    static void setHeight(rt::DisplayObject& o, double height);

    // The properties that setup can set: those of the display object and container, w and h.
    static const SetterTable<Container>& setters();

    // Never read by the container: the owner's layout over it.
    std::shared_ptr<Layout> layout;

protected:
    // Sets one named property; false when the view has none of that name.
    virtual bool setProperty(std::string_view name, const Value& value);
    // Puts b beneath every child in place of the one held in slot; a null b changes nothing.
    void replaceBackground(std::shared_ptr<rt::DisplayObject>& slot, const std::shared_ptr<rt::DisplayObject>& b);

    Value data_;
    double explicitWidth_ = -1;
    double explicitHeight_ = -1;
};

} // namespace orvane
