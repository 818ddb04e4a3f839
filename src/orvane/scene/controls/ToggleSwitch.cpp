#include "orvane/scene/controls/ToggleSwitch.h"

#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Event.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

namespace orvane {

ToggleSwitch::ToggleSwitch() : mask_(std::make_shared<rt::Quad>(1, 1)) {
    addChild(content_);
    setMask(mask_);
    touch_.click = [this] { onClick(); };
    touch_.any = [this] { onAny(); };
    // The touch listener needs the owning pointer, which exists once the switch is placed.
    addEventListener(rt::Event::ADDED, [this](rt::Event&) {
        if (touch_.target())
            return;
        if (auto self = weak_from_this().lock())
            touch_.listen(self);
    });
}

ToggleSwitch::~ToggleSwitch() {
    if (tween_)
        tween_->kill();
}

void ToggleSwitch::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    replaceBackground(background_, b);
}

void ToggleSwitch::addButton(const std::shared_ptr<Button>& b) {
    if (!b)
        return;
    button_ = b;
    content_->addChild(b);
}

void ToggleSwitch::addLabelOn(const std::shared_ptr<Text>& t) {
    if (!t)
        return;
    labelOn_ = t;
    content_->addChild(t);
}

void ToggleSwitch::addLabelOff(const std::shared_ptr<Text>& t) {
    if (!t)
        return;
    labelOff_ = t;
    content_->addChild(t);
}

std::string ToggleSwitch::textOn() const {
    return labelOn_->text();
}

void ToggleSwitch::setTextOn(std::string t) {
    labelOn_->setText(std::move(t));
}

std::string ToggleSwitch::textOff() const {
    return labelOff_->text();
}

void ToggleSwitch::setTextOff(std::string t) {
    labelOff_->setText(std::move(t));
}

double ToggleSwitch::knobWidth() const {
    return button_ ? button_->w() : 0;
}

double ToggleSwitch::stripX() const {
    return selected_ ? knobWidth() - w() : 0;
}

void ToggleSwitch::setSelected(bool v) {
    selected_ = v;
    if (tween_)
        tween_->kill();
    tween_ = rt::Tween::to(content_, 0.1, rt::TweenVars{{"x", stripX()}});
    rt::Loop::current().juggler().add(tween_);
}

void ToggleSwitch::setEnabled(bool v) {
    enabled_ = v;
    handCursor_ = v;
    if (button_)
        button_->setEnabled(v);
}

void ToggleSwitch::setW(double value) {
    Container::setW(value);
    const double width = w();
    const double k = knobWidth();
    mask_->readjustSize(width, mask_->rect().height);
    content_->setW(2 * width - k);
    if (background_)
        Container::setWidth(*background_, width);
    if (labelOn_) {
        labelOn_->setWidth(width - k);
        labelOn_->setX(0);
    }
    if (button_)
        button_->setX(width - k);
    if (labelOff_) {
        labelOff_->setWidth(width - k);
        labelOff_->setX(content_->w() - labelOff_->width());
    }
    content_->setX(stripX());
}

void ToggleSwitch::setH(double value) {
    Container::setH(value);
    const double height = h();
    mask_->readjustSize(mask_->rect().width, height);
    content_->setH(height);
    if (background_)
        Container::setHeight(*background_, height);
    if (labelOn_)
        labelOn_->setY(Spacing::integerHalf(height - labelOn_->height()));
    if (labelOff_)
        labelOff_->setY(Spacing::integerHalf(height - labelOff_->height()));
    if (button_)
        button_->setY(Spacing::integerHalf(height - button_->h()));
}

const SetterTable<ToggleSwitch>& ToggleSwitch::setters() {
    static const SetterTable<ToggleSwitch> table = [] {
        SetterTable<ToggleSwitch> t(Container::setters());
        t.writer("selected", &ToggleSwitch::setSelected).writer("enabled", &ToggleSwitch::setEnabled);
        // The labels must exist for the texts; a switch without them ignores the keys.
        t.add("textOn", [](ToggleSwitch& s, const Value& v) {
            if (s.labelOn_)
                s.setTextOn(JSONUtils::toText(v));
        });
        t.add("textOff", [](ToggleSwitch& s, const Value& v) {
            if (s.labelOff_)
                s.setTextOff(JSONUtils::toText(v));
        });
        return t;
    }();
    return table;
}

bool ToggleSwitch::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

void ToggleSwitch::onAny() {
    rt::Scene* scene = rt::Scene::current();
    const rt::TouchEvent* event = touch_.event();
    if (!scene || !event)
        return;
    scene->setMouseCursor(handCursor_ && event->interactsWith(this) ? rt::MouseCursor::button
                                                                    : rt::MouseCursor::automatic);
}

void ToggleSwitch::onClick() {
    if (!enabled_)
        return;
    setSelected(!selected_);
    if (click)
        click();
}

void ToggleSwitch::dispose() {
    if (tween_)
        tween_->kill();
    touch_.dispose();
    Container::dispose();
}

} // namespace orvane
