/*
 * Stacks a separator, a title and a column of rows, and keeps them as wide as the group. Each add
 * call runs layoutParts, which works down from y 0 and has the vertical layout place the rows;
 * addRow also asks the dialog to stack its list again. While explicitWidth_ is negative the parts
 * keep their own widths, and a later setW sizes them all.
 */
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"

#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/scene/layouts/Layout.h"
#include "orvane/scene/layouts/LayoutVertical.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>
#include <cmath>

namespace orvane {

VMiniGameOptionsGroup::VMiniGameOptionsGroup() {
    // The rows get a container of their own so that the vertical layout stacks them without
    // touching the separator and title.
    content = addChild(std::make_shared<Container>());
    content->layout = std::make_shared<LayoutVertical>(content.get(), gap);
}

void VMiniGameOptionsGroup::addSeparator(const std::shared_ptr<rt::DisplayObject>& line) {
    if (separator)
        removeChild(separator.get());
    separator = line;
    if (separator)
        addChild(separator);
    layoutParts();
}

void VMiniGameOptionsGroup::addTitle(const std::shared_ptr<Text>& text) {
    if (title)
        removeChild(title.get());
    title = text;
    if (title)
        addChild(title);
    layoutParts();
}

void VMiniGameOptionsGroup::addRow(const std::shared_ptr<Container>& row) {
    if (explicitWidth_ >= 0)
        row->setW(explicitWidth_);
    content->addChild(row);
    layoutParts();
    // The link is empty for a group that is in no dialog or has outlived it; then only the group
    // itself is laid out.
    if (const auto d = dialog.lock())
        d->updateList();
}

void VMiniGameOptionsGroup::addOption(const std::shared_ptr<Button>& button, Button::ClickHandler click) {
    if (click)
        button->click = std::move(click);
    addRow(button);
}

void VMiniGameOptionsGroup::addOptions(const std::vector<std::shared_ptr<Container>>& controls) {
    auto row = std::make_shared<Container>();
    // Null controls are left out, so they take no share of the row's width.
    for (const auto& control : controls)
        if (control)
            row->addChild(control);
    rows.push_back(row);
    // layoutRow divides the row's current width, so the width has to be set before it.
    if (explicitWidth_ >= 0)
        row->setW(explicitWidth_);
    layoutRow(*row);
    addRow(row);
}

void VMiniGameOptionsGroup::layoutRow(Container& row) const {
    const int n = row.numChildren();
    if (n == 0)
        return;
    // Three controls in 320 with a gap of 10 get (320 - 20) / 3 = 100 each, at x 0, 110 and 220.
    // Rounding down leaves any spare pixels at the right end.
    const double each = std::floor((row.w() - double(gap) * (n - 1)) / n);
    double x = 0;
    for (int i = 0; i < n; ++i) {
        rt::DisplayObject& control = *row.getChildAt(i);
        setWidth(control, std::max(0.0, each));
        control.setX(x);
        x += each + gap;
    }
}

void VMiniGameOptionsGroup::setW(double value) {
    Container::setW(value);
    if (separator)
        setWidth(*separator, value);
    if (title)
        title->setWidth(value);
    for (int i = 0; i < content->numChildren(); ++i)
        setWidth(*content->getChildAt(i), value);
    // The loop above gave the rows their new width; only now can their controls be shared out over
    // it.
    for (const auto& row : rows)
        layoutRow(*row);
    layoutParts();
}

void VMiniGameOptionsGroup::layoutParts() {
    double y = 0;
    if (separator) {
        separator->setY(0);
        if (explicitWidth_ >= 0)
            setWidth(*separator, explicitWidth_);
        // With a gap of 10, a separator 2 tall puts the title at 12, and a title 30 tall puts the
        // rows at 42.
        y = getHeight(*separator) + gap;
    }
    if (title) {
        title->setY(y);
        if (explicitWidth_ >= 0)
            title->setWidth(explicitWidth_);
        y += title->height();
    }
    content->setY(y);
    content->layout->update();
}

} // namespace orvane
