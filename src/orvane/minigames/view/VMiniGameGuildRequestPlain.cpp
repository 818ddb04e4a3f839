/*
 * Lays out one join-request row from the parts it has been given so far. The builders store a
 * part, add it as a child and lay the row out again, as do the size setters, so parts and size may
 * come in either order. A change to spacing shows only after the next of these calls.
 */
#include "orvane/minigames/view/VMiniGameGuildRequestPlain.h"

#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include <algorithm>

namespace orvane {

void VMiniGameGuildRequestPlain::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    background = b;
    // Index 0 keeps the background beneath parts that were added before it.
    addChildAt(background, 0);
    place();
}

void VMiniGameGuildRequestPlain::addLabel(const std::shared_ptr<Text>& text) {
    label = text;
    addChild(label);
    place();
}

void VMiniGameGuildRequestPlain::addPoints(const std::shared_ptr<IconLabel>& p) {
    points = p;
    addChild(points);
    place();
}

void VMiniGameGuildRequestPlain::addAccept(const std::shared_ptr<Button>& button) {
    accept = button;
    addChild(accept);
    place();
}

void VMiniGameGuildRequestPlain::addReject(const std::shared_ptr<Button>& button) {
    reject = button;
    addChild(reject);
    place();
}

void VMiniGameGuildRequestPlain::setW(double value) {
    VMiniGameGuildRequest::setW(value);
    place();
}

void VMiniGameGuildRequestPlain::setH(double value) {
    VMiniGameGuildRequest::setH(value);
    place();
}

void VMiniGameGuildRequestPlain::place() {
    if (background) {
        Container::setWidth(*background, w());
        Container::setHeight(*background, h());
    }
    const auto middle = [this](double partH) { return Spacing::integerHalf(h() - partH); };
    double left = spacing.paddingL;
    double right = w() - spacing.paddingR;
    // Reject comes first, so it ends up rightmost. In a row 300 wide with right padding 10, gap 5
    // and buttons 40 wide, reject lands at x 250 and accept at 205.
    for (const auto& button : {reject, accept}) {
        if (!button)
            continue;
        right -= button->w();
        button->setPosition(right, middle(button->h()));
        right -= spacing.gap;
    }
    if (points) {
        right -= points->w();
        points->setPosition(right, middle(points->h()));
        right -= spacing.gap;
    }
    if (label) {
        // The label gets the width the right-hand parts leave, never less than zero.
        label->setWidth(std::max(0.0, right - left));
        label->setPosition(left, middle(label->height()));
    }
}

} // namespace orvane
