/*
 * Keeps a fraction and lays out the parts that display it. Direct calls, the setter table and
 * tweens all reach setProgress(), which stores the fraction and calls the virtual update() for a
 * subclass to draw. Size changes first fit the parts through updateWidth() or updateHeight() and
 * then call update(), so drawing sees the new layout.
 */
#include "orvane/scene/controls/Progress.h"

#include "orvane/scene/text/Text.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace orvane {

// Index 0 keeps it behind the other children. It is not sized here but by the next setW() or
// setH().
void Progress::addBackground(const std::shared_ptr<rt::DisplayObject>& d) {
    if (!d)
        return;
    background_ = d;
    addChildAt(d, 0);
}

void Progress::addForeground(const std::shared_ptr<rt::DisplayObject>& d) {
    if (!d)
        return;
    foreground_ = d;
    addChild(d);
    update();
}

void Progress::addLabel(const std::shared_ptr<Text>& t) {
    if (!t)
        return;
    label_ = t;
    addChild(t);
}

void Progress::setProgress(double v) {
    if (v != progress_) {
        // The step is turned into a fraction of the range: min 0, max 10 and step 2.5 give a unit
        // of 0.25, so 0.3 snaps to 0.25.
        if (step > 0 && step <= max) {
            const double unit = step / (max - min);
            v = std::floor(v / unit + 0.5) * unit;
        }
        // Clamping follows snapping because rounding can overshoot: with a unit of 0.4, a value of
        // 1 snaps to 1.2 and is cut back to 1. NaN becomes 0.
        progress_ = std::isnan(v) || v < 0 ? 0 : v > 1 ? 1 : v;
    }
    update();
}

double Progress::value() const {
    return (max - min) * progress_;
}

void Progress::setValue(double v) {
    setProgress(v / (max - min));
}

void Progress::setW(double value) {
    Container::setW(value);
    updateWidth();
    update();
}

void Progress::setH(double value) {
    Container::setH(value);
    updateHeight();
    update();
}

void Progress::updateWidth() {
    const double width = w();
    if (background_)
        Container::setWidth(*background_, width);
    if (foreground_)
        Container::setWidth(*foreground_, width);
    if (label_) {
        label_->setX(spacing.paddingL);
        // At width 200 with paddings 10 and 20, the label starts at 10 and is 170 wide.
        label_->setWidth(width - spacing.paddingL - spacing.paddingR);
    }
}

void Progress::updateHeight() {
    const double height = h();
    if (background_)
        Container::setHeight(*background_, height);
    if (foreground_)
        Container::setHeight(*foreground_, height);
    if (label_)
        label_->setY(Spacing::integerHalf(height - label_->height()));
}

std::shared_ptr<rt::Tween> Progress::tweenTo(double target, double time, rt::EaseFn ease,
                                             std::optional<std::string> text) {
    // The tween holds the control until it completes.
    auto self = std::static_pointer_cast<Progress>(shared_from_this());
    auto tween = std::make_shared<rt::Tween>(this, time, ease ? ease : rt::ease::easeOut);
    tween->animate([self] { return self->progress(); }, [self](double v) { self->setProgress(v); }, target);
    if (text) {
        tween->onComplete = [self, t = std::move(*text)] {
            // Checked on completion, so a label added while the tween runs still gets the text.
            if (self->label_)
                self->label_->setText(t);
        };
    }
    rt::Loop::current().juggler().add(tween);
    return tween;
}

const SetterTable<Progress>& Progress::setters() {
    static const SetterTable<Progress> table = [] {
        SetterTable<Progress> t(Container::setters());
        t.field("min", &Progress::min).field("max", &Progress::max).field("step", &Progress::step);
        // Virtual writers: a subclass's drawing follows.
        t.add("progress", [](Progress& p, const Value& v) { p.setProgress(JSONUtils::toNumber(v)); });
        // Divides by the range of the moment, so min and max have to be set before value.
        t.add("value", [](Progress& p, const Value& v) { p.setValue(JSONUtils::toNumber(v)); });
        t.add("spacing", [](Progress& p, const Value& v) { p.spacing.setup(v); });
        return t;
    }();
    return table;
}

bool Progress::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
