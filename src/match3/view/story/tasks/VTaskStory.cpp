/*
 * Shows one story paragraph as a row: its title, and the tasks done out of the total as a bar and
 * as text. setup takes the paragraph from the task and fills the row through update, which sets
 * everything at once. playUpdate reads the same paragraph later and animates the bar to its new
 * count, so it needs a setup before it.
 */
#include "match3/view/story/tasks/VTaskStory.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/view/story/characters/IStoryCharacters.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Progress.h"
#include "orvane/scene/text/Text.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace match3 {

void VTaskStory::createDisplay() {
    VTask::createDisplay();
    progress = addChild(m3theme().createTaskProgress());
}

std::shared_ptr<orvane::Button> VTaskStory::createButton() {
    return m3theme().createTaskButtonPlay();
}

void VTaskStory::setup(const Data& data) {
    auto story = std::dynamic_pointer_cast<TaskStory>(data.task);
    // Checked before the base set-up, so a wrong or null task throws while the row still holds its
    // former one.
    if (!story)
        throw std::invalid_argument("VTaskStory: not a story task");
    VTask::setup(data);
    taskStory = std::move(story);
    paragraph = taskStory->paragraph;
    update();
}

std::string VTaskStory::titleOf(const StoryParagraph& p) const {
    const std::string key = "tasks.story." + p.name;
    const std::string text = cmain->lang.has(key) ? cmain->lang.t(key) : p.name;
    return IStoryCharacters::of(*cmain).replaceCharacterMentions(text);
}

// The cast comes before the division to keep the fraction: 3 of 4 gives 0.75, where integer
// division would give 0.
double VTaskStory::fractionOf(const StoryParagraph& p) {
    // An editor paragraph without tasks shows an empty bar.
    return p.tasks == 0 ? 0 : static_cast<double>(p.done) / p.tasks;
}

std::string VTaskStory::countOf(const StoryParagraph& p) {
    return std::to_string(p.done) + "/" + std::to_string(p.tasks);
}

void VTaskStory::update() {
    label->setText(titleOf(*paragraph));
    progress->setProgress(fractionOf(*paragraph));
    if (progress->label())
        progress->label()->setText(countOf(*paragraph));
}

std::shared_ptr<rt::Timeline> VTaskStory::playUpdate() {
    auto timeline = std::make_shared<rt::Timeline>();
    // Stays off until the timeline's onComplete turns it on again.
    button->setTouchable(false);
    if (paragraph->complete()) {
        auto fade = rt::Tween::to(button, BUTTON_FADE, {{"alpha", 0}});
        fade->onComplete = [weak = std::weak_ptr<orvane::Button>(button)] {
            if (auto b = weak.lock())
                b->setVisible(false);
        };
        timeline->append(fade);
    }
    // Appended after the fade, so a complete paragraph takes 0.3 + 0.7 = 1 s and another one 0.7
    // s. Fraction and count are taken now, not when the bar starts.
    timeline->append(progress->tweenTo(fractionOf(*paragraph), PROGRESS_TIME, nullptr, countOf(*paragraph)));
    timeline->onComplete = [weak = std::weak_ptr<orvane::Button>(button)] {
        if (auto b = weak.lock())
            b->setTouchable(true);
    };
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

void VTaskStory::reposition() {
    const double width = std::max(0.0, w()), height = std::max(0.0, h());
    background->setPosition(spacing.marginL, spacing.marginT);
    orvane::Container::setWidth(*background, width - spacing.marginH());
    orvane::Container::setHeight(*background, height - spacing.marginV());
    label->setPosition(spacing.spacingL(), spacing.spacingT());
    label->setWidth(std::max(0.0, width - spacing.spacingH()));
    const double bw = orvane::Container::getWidth(*button), bh = orvane::Container::getHeight(*button);
    button->setPosition(width - spacing.spacingR() - bw, height - spacing.spacingB() - bh);
    progress->setX(spacing.spacingL());
    // Read from the button just placed: at x 780, with a gap of 10 and a left spacing of 20, the
    // bar is 750 wide.
    progress->setW(std::max(0.0, button->x() - spacing.gap - spacing.spacingL()));
    progress->setY(std::floor(button->y() + (bh - progress->h()) / 2));
}

} // namespace match3
