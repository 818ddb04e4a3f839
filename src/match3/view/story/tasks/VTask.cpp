/*
 * Builds a task row's parts on first use, fills them from the given data and lays them out from
 * the row's size. Both setup() and resize() go through ensureDisplay(), so either may come first.
 * A tap on the button ends in onClick(), which hands the stored task to the stored function.
 */
#include "match3/view/story/tasks/VTask.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>

namespace match3 {

VTask::VTask(CMain* cmain) : VContainer(cmain) {
    spacing.setPadding(30);
    spacing.gap = 30;
}

Match3Theme& VTask::m3theme() const {
    return *Match3Theme::of(*cmain);
}

// The background doubles as the mark that the parts exist, so an override of createDisplay() has
// to set it.
void VTask::ensureDisplay() {
    if (!background)
        createDisplay();
}

void VTask::createDisplay() {
    background = addChild(m3theme().createTaskBackground());
    label = addChild(m3theme().createTaskText());
    label->setTouchable(false);
    button = addChild(createButton());
    button->click = [this] { return onClick(); };
}

std::shared_ptr<orvane::Button> VTask::createButton() {
    return m3theme().createTaskButton();
}

void VTask::setup(const Data& data) {
    ensureDisplay();
    task = data.task;
    clickFn = data.clickFn;
    label->setText("!Task");
}

void VTask::resize(double width, double height) {
    ensureDisplay();
    VContainer::resize(width, height);
    reposition();
}

void VTask::reposition() {
    const double width = std::max(0.0, w()), height = std::max(0.0, h());
    background->setPosition(spacing.marginL, spacing.marginT);
    orvane::Container::setWidth(*background, width - spacing.marginH());
    orvane::Container::setHeight(*background, height - spacing.marginV());
    const double bw = orvane::Container::getWidth(*button), bh = orvane::Container::getHeight(*button);
    // The button is placed before the label, whose width is what remains up to the button's x. A
    // row 260 high with a button 100 high gives y = 80.
    button->setPosition(width - spacing.spacingR() - bw, std::floor((height - bh) / 2));
    label->setPosition(spacing.spacingL(), spacing.spacingT());
    label->setWidth(std::max(0.0, button->x() - spacing.paddingR - spacing.spacingL()));
}

// Without a click function the empty promise leaves nothing to wait for.
orvane::Promise<void> VTask::onClick() {
    if (!clickFn)
        return {};
    return clickFn(task);
}

} // namespace match3
