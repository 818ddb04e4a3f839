/*
 * Draws the fraction by masking a container that holds the bar, so the bar keeps its full size and
 * is uncovered instead of stretched. Layout sizes the bar inside its margins, and update() then
 * fits the mask to the same inner box.
 */
#include "orvane/scene/controls/ProgressBar.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"

#include <algorithm>

namespace orvane {

ProgressBar::ProgressBar()
    : clipSprite_(std::make_shared<rt::DisplayObjectContainer>()), mask_(std::make_shared<rt::Quad>(1, 1)) {
    addChild(clipSprite_);
}

void ProgressBar::addBar(const std::shared_ptr<rt::DisplayObject>& d) {
    if (!d)
        return;
    bar_ = d;
    // Set directly, since addForeground() would move the bar out of the clip container and so out
    // of the mask's reach.
    foreground_ = d;
    clipSprite_->addChild(d);
    update();
}

void ProgressBar::updateWidth() {
    // The base stretches the bar, as its foreground, to the full width, so the inset must be
    // applied afterwards.
    Progress::updateWidth();
    if (!bar_)
        return;
    bar_->setX(spacingBar.marginL);
    Container::setWidth(*bar_, w() - spacingBar.marginL - spacingBar.marginR);
}

void ProgressBar::updateHeight() {
    Progress::updateHeight();
    if (!bar_)
        return;
    bar_->setY(spacingBar.marginT);
    Container::setHeight(*bar_, h() - spacingBar.marginT - spacingBar.marginB);
}

void ProgressBar::update() {
    const double fraction = progress_;
    clipSprite_->setVisible(fraction > 0);
    const bool holdsBar = bar_ && bar_->parent() == clipSprite_.get();
    if (holdsBar && fraction < 1) {
        mask_->setPosition(spacingBar.marginL, spacingBar.marginT);
        const double innerW = w() - spacingBar.marginL - spacingBar.marginR;
        const double innerH = h() - spacingBar.marginT - spacingBar.marginB;
        // At width 200 with side margins of 10, a fraction of 0.5 gives a mask 90 wide. Margins
        // larger than the control give 0, not a negative size.
        mask_->readjustSize(std::max(0.0, fraction) * std::max(0.0, innerW), std::max(0.0, innerH));
        if (clipSprite_->mask() != mask_)
            clipSprite_->setMask(mask_);
    } else if (clipSprite_->mask()) {
        clipSprite_->setMask(nullptr);
    }
}

const SetterTable<ProgressBar>& ProgressBar::setters() {
    static const SetterTable<ProgressBar> table = [] {
        SetterTable<ProgressBar> t(Progress::setters());
        t.add("spacingBar", [](ProgressBar& p, const Value& v) { p.spacingBar.setup(v); });
        return t;
    }();
    return table;
}

bool ProgressBar::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
