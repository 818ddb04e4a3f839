// A progress bar with a draggable cursor: a touch moves the fraction to the touched point and an
// optional callout that follows the cursor shows the value.
#pragma once

#include "orvane/scene/controls/ProgressBar.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/signal/Signal.h"

#include <memory>

namespace orvane {

class Callout;

class Slider : public ProgressBar {
public:
    Slider();

    // A background must exist: the cursor is centred on its height.
    void addCursor(const std::shared_ptr<rt::DisplayObject>& d, double offsetX = 0);
    // The callout follows the cursor; it becomes a child when it has no parent yet.
    void addCallout(const std::shared_ptr<Callout>& cal);

    void update() override;
    void setH(double value) override;

    const std::shared_ptr<rt::DisplayObject>& cursor() const { return cursor_; }
    const std::shared_ptr<Callout>& callout() const { return callout_; }
    TouchListener& touchListener() { return touch_; }
    void dispose() override;

    // The fraction after each touch, also when it did not change.
    rt::Signal<double> signalChange;
    // How far the cursor may overhang each end.
    double cursorOffsetX = 0;

    // setup's table: the base's entries and this widget's own fields.
    static const SetterTable<Slider>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    // x in the slider's own coordinates.
    virtual void moveTo(double x);

private:
    std::shared_ptr<rt::DisplayObject> cursor_;
    std::shared_ptr<Callout> callout_;
    TouchListener touch_;
};

} // namespace orvane
