#include "orvane/scene/controls/ProgressCircle.h"

#include "orvane/scene/display/RadialImage.h"
#include "runtime/display/Texture.h"

namespace orvane {

void ProgressCircle::addCircle(const std::shared_ptr<rt::Texture>& texture) {
    circle_ = std::make_shared<RadialImage>(texture, angleStart);
    addForeground(circle_);
}

void ProgressCircle::update() {
    if (!circle_)
        return;
    if (progress_ < 0) {
        circle_->setRatio(0);
        return;
    }
    circle_->setRatio(angleSpan != PIx2 ? progress_ * (angleSpan / PIx2) : progress_);
}

void ProgressCircle::updateWidth() {
    Progress::updateWidth();
    if (!circle_)
        return;
    // Sized by its whole rectangle (the texture's size): its measured bounds are only the drawn
    // sector, empty before the first fraction.
    const auto& texture = circle_->texture();
    const double natural = texture->width();
    if (texture->frameWidth() != natural) {
        // A trimmed texture: the fill covers only its stored pixels, at their place in the frame.
        circle_->setX(-texture->frame()->x);
        circle_->setScaleX(1);
    } else {
        circle_->setScaleX(natural > 0 ? w() / natural : 1);
    }
}

void ProgressCircle::updateHeight() {
    Progress::updateHeight();
    if (!circle_)
        return;
    const auto& texture = circle_->texture();
    const double natural = texture->height();
    if (texture->frameHeight() != natural) {
        circle_->setY(-texture->frame()->y);
        circle_->setScaleY(1);
    } else {
        circle_->setScaleY(natural > 0 ? h() / natural : 1);
    }
}

const SetterTable<ProgressCircle>& ProgressCircle::setters() {
    static const SetterTable<ProgressCircle> table = [] {
        SetterTable<ProgressCircle> t(Progress::setters());
        t.field("angleStart", &ProgressCircle::angleStart).field("angleSpan", &ProgressCircle::angleSpan);
        return t;
    }();
    return table;
}

bool ProgressCircle::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
