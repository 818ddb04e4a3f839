/*
 * Lays out a toast from its width and lets its height follow from the content. addIcon and
 * addLabel only swap the part, and setW runs layoutParts, so the width has to be set again after a
 * part changes. h then reports the height the layout gave the background.
 */
#include "orvane/minigames/view/VMiniGameNotification.h"

#include "orvane/scene/text/Text.h"

#include <algorithm>

namespace orvane {

void VMiniGameNotification::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    replaceBackground(background, b);
}

void VMiniGameNotification::addIcon(const std::shared_ptr<rt::DisplayObject>& i) {
    // The old icon is removed only while it is still a child here, since it may have been moved to
    // another parent.
    if (icon && icon->parent() == this)
        removeChild(icon.get());
    icon = i;
    if (icon)
        addChild(icon);
}

void VMiniGameNotification::addLabel(const std::shared_ptr<Text>& l) {
    if (label && label->parent() == this)
        removeChild(label.get());
    label = l;
    if (label)
        addChild(label);
}

void VMiniGameNotification::setW(double value) {
    Container::setW(value);
    layoutParts();
}

double VMiniGameNotification::h() const {
    return background ? getHeight(*background) : Container::h();
}

void VMiniGameNotification::layoutParts() {
    const double width = w();
    double labelX = spacing.paddingL;
    double contentH = 0;
    if (icon) {
        icon->setPosition(spacing.paddingL, spacing.paddingT);
        labelX = spacing.paddingL + getWidth(*icon) + spacing.gap;
        contentH = getHeight(*icon);
    }
    if (label) {
        label->setPosition(labelX, spacing.paddingT);
        // With width 300, paddings of 10, a 40 wide icon and a gap of 8, the label starts at 58
        // and gets 232. The height is read only afterwards, because a new width can wrap the text
        // differently.
        label->setWidth(std::max(0.0, width - spacing.paddingR - labelX));
        const double labelH = label->height();
        // A label shorter than its icon sits on the icon's middle.
        if (icon && getHeight(*icon) > labelH)
            label->setY(spacing.paddingT + (getHeight(*icon) - labelH) / 2);
        contentH = std::max(contentH, labelH);
    }
    if (background) {
        background->setPosition(0, 0);
        setWidth(*background, width);
        setHeight(*background, contentH + spacing.paddingV());
    }
}

} // namespace orvane
