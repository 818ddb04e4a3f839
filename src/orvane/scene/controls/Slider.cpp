#include "orvane/scene/controls/Slider.h"

#include "orvane/scene/controls/Callout.h"
#include "orvane/utils/StringUtils.h"
#include "runtime/display/Event.h"
#include "runtime/tween/Animatable.h"

#include <stdexcept>

namespace orvane {

Slider::Slider() {
    touch_.dragDistance = 0;
    touch_.down = [this] { moveTo(touch_.startPoint().x); };
    touch_.move = [this] { moveTo(touch_.stopPoint().x); };
    // The touch listener needs the owning pointer, which exists once the slider is placed.
    addEventListener(rt::Event::ADDED, [this](rt::Event&) {
        if (touch_.target())
            return;
        if (auto self = weak_from_this().lock())
            touch_.listen(self);
    });
}

void Slider::addCursor(const std::shared_ptr<rt::DisplayObject>& d, double offsetX) {
    if (!d)
        return;
    if (!background_)
        throw std::logic_error("Slider.addCursor: a background must be added first");
    cursor_ = d;
    cursorOffsetX = offsetX;
    d->setY((Container::getHeight(*background_) - Container::getHeight(*d)) * 0.5);
    addChild(d);
    update();
}

void Slider::addCallout(const std::shared_ptr<Callout>& cal) {
    if (!cal)
        return;
    callout_ = cal;
    cal->setTarget(cursor_);
    cal->setFollow(true);
    if (!cal->parent())
        addChild(cal);
}

void Slider::update() {
    ProgressBar::update();
    if (cursor_) {
        const double c = Container::getWidth(*cursor_) - 2 * cursorOffsetX;
        cursor_->setX((w() - c) * progress_ - cursorOffsetX);
    }
    if (callout_)
        callout_->setText(StringUtils::roundNumber(value(), 2));
}

void Slider::setH(double value) {
    ProgressBar::setH(value);
    if (cursor_)
        cursor_->setY((h() - Container::getHeight(*cursor_)) * 0.5);
}

void Slider::moveTo(double x) {
    const double c = cursor_ ? Container::getWidth(*cursor_) - 2 * cursorOffsetX : 0;
    setProgress((x - c * 0.5) / (w() - c));
    signalChange.dispatch(progress_);
    if (callout_) {
        // Shown at once, with no animation.
        if (auto animation = callout_->show(0))
            animation->finish();
    }
}

void Slider::dispose() {
    touch_.dispose();
    ProgressBar::dispose();
}

const SetterTable<Slider>& Slider::setters() {
    static const SetterTable<Slider> table = [] {
        SetterTable<Slider> t(ProgressBar::setters());
        t.field("cursorOffsetX", &Slider::cursorOffsetX);
        return t;
    }();
    return table;
}

bool Slider::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
