// A control showing a fraction from 0 to 1: a background, a foreground that subclasses draw the
// fraction with, an optional label, snapping to steps of a value range and a tween to a fraction.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/tween/Ease.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {
class Tween;
}

namespace orvane {

class Text;

class Progress : public Container {
public:
    void addBackground(const std::shared_ptr<rt::DisplayObject>& d);
    void addForeground(const std::shared_ptr<rt::DisplayObject>& d);
    void addLabel(const std::shared_ptr<Text>& t);

    // -1 until the first assignment, then within 0..1.
    double progress() const { return progress_; }
    // Snaps a new value to the step, clamps it, and redraws in every case.
    virtual void setProgress(double v);
    // (max − min) × progress; min is not added.
    virtual double value() const;
    virtual void setValue(double v);
    // Redraws the fraction.
    virtual void update() {}

    void setW(double value) override;
    void setH(double value) override;

    // Steps through setProgress; the label takes text when the tween completes. No ease: ease-out.
    virtual std::shared_ptr<rt::Tween> tweenTo(double target, double time = 1, rt::EaseFn ease = nullptr,
                                               std::optional<std::string> text = std::nullopt);

    const std::shared_ptr<rt::DisplayObject>& background() const { return background_; }
    const std::shared_ptr<rt::DisplayObject>& foreground() const { return foreground_; }
    const std::shared_ptr<Text>& label() const { return label_; }

    // Left and right paddings of the label.
    Spacing spacing;
    double min = 0;
    double max = 1;
    // In value units; 0 or less, or more than max, switches snapping off.
    double step = -1;

    // setup's table: the container's entries and this widget's own fields.
    static const SetterTable<Progress>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    virtual void updateWidth();
    virtual void updateHeight();

    std::shared_ptr<rt::DisplayObject> background_;
    std::shared_ptr<rt::DisplayObject> foreground_;
    std::shared_ptr<Text> label_;
    double progress_ = -1;
};

} // namespace orvane
