/*
 * Swaps in the parts of a speech bubble, places them from the bubble's size, and builds the
 * timelines that open and close it. The parts arrive one by one from outside, so the code treats
 * the four themed ones as possibly null, while the line container exists from construction.
 * Setting a part or resizing ends in reposition(), which derives the places afresh from the
 * current size. makePlay() and makeHide() only build a timeline, and play() and hide() add it to
 * the juggler. Opening and closing share the parts' alpha, the line's scale and the bubble's
 * visibility.
 */
#include "match3/view/story/dialogue/VDialogueBubble.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/view/story/characters/IStoryCharacters.h"
#include "orvane/scene/text/Text.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

VDialogueBubble::VDialogueBubble(CMain* cmain, bool left)
    : VContainer(cmain), isLeft(left), line(std::make_shared<orvane::Container>()) {
    spacing.setPadding(40);
    addChild(line);
}

// Passing null just takes the old background away. Index 0 keeps the background beneath the text,
// whichever of the two is added first.
void VDialogueBubble::addBackground(std::shared_ptr<rt::DisplayObject> background) {
    if (lineBackground)
        lineBackground->removeFromParent(true);
    lineBackground = std::move(background);
    if (lineBackground)
        line->addChildAt(lineBackground, 0);
    reposition();
}

void VDialogueBubble::addText(std::shared_ptr<orvane::Text> text) {
    if (lineText)
        lineText->removeFromParent(true);
    lineText = std::move(text);
    if (lineText) {
        lineText->setTouchable(false);
        line->addChild(lineText);
    }
    reposition();
}

// The name plate is a child of the bubble and not of the line container, so it fades without
// taking part in the body's scaling.
void VDialogueBubble::addTitleBackground(std::shared_ptr<rt::DisplayObject> background) {
    if (titleBackground)
        titleBackground->removeFromParent(true);
    titleBackground = std::move(background);
    // Above the body, beneath the name.
    if (titleBackground)
        addChildAt(titleBackground, getChildIndex(line.get()) + 1);
    reposition();
}

void VDialogueBubble::addTitle(std::shared_ptr<orvane::Text> text) {
    if (title)
        title->removeFromParent(true);
    title = std::move(text);
    if (title) {
        title->setTouchable(false);
        addChild(title);
    }
    reposition();
}

// For the key "intro" this looks up "dialogues.intro" and falls back to the bare "intro" when the
// language lacks it. Mentions are replaced in both cases.
std::string VDialogueBubble::lineOf(const StoryStepDialogue& dialogue) const {
    const std::string key = "dialogues." + dialogue.key;
    const std::string text = cmain->lang.has(key) ? cmain->lang.t(key) : dialogue.key;
    return IStoryCharacters::of(*cmain).replaceCharacterMentions(text);
}

// All parts are first put into the closed state, so the opening starts from the same values
// whatever the bubble showed before.
std::shared_ptr<rt::Animatable> VDialogueBubble::makePlay(const StoryStepDialogue& dialogue) {
    setVisible(true);
    line->setScale(SCALE_CLOSED);
    line->setAlpha(0);
    const std::vector<std::shared_ptr<rt::DisplayObject>> faded{lineText, titleBackground, title};
    for (const auto& part : faded)
        if (part)
            part->setAlpha(0);
    if (lineText)
        lineText->setText(lineOf(dialogue));
    if (title)
        title->setText(cmain->lang.t("characters." + dialogue.character()));
    // Must follow the new texts: on the right side the name's x depends on its measured width.
    reposition();

    auto timeline = std::make_shared<rt::Timeline>();
    if (titleBackground)
        timeline->insert(rt::Tween::to(titleBackground, 0.3, {{"alpha", 1}}), 0);
    if (title)
        timeline->insert(rt::Tween::to(title, 0.3, {{"alpha", 1}}), 0);
    timeline->insert(rt::Tween::to(line, 0.2, {{"scale", 1}, {"alpha", 1}}), 0);
    // The text lies inside the line container, so the container's alpha fades it too. It waits
    // until 0.3, after the body has reached full size at 0.2, and ends at 0.4.
    if (lineText)
        timeline->insert(rt::Tween::to(lineText, 0.1, {{"alpha", 1}}), 0.3);
    return timeline;
}

// The text vanishes at once, so it is not seen shrinking with the body.
std::shared_ptr<rt::Animatable> VDialogueBubble::makeHide() {
    if (lineText)
        lineText->setAlpha(0);
    auto timeline = std::make_shared<rt::Timeline>();
    if (titleBackground)
        timeline->insert(rt::Tween::to(titleBackground, 0.15, {{"alpha", 0}}), 0);
    if (title)
        timeline->insert(rt::Tween::to(title, 0.15, {{"alpha", 0}}), 0);
    timeline->insert(rt::Tween::to(line, 0.15, {{"scale", SCALE_CLOSED}, {"alpha", 0}}), 0);
    // The bubble has to stay visible until the end or the fade would not be seen. The weak pointer
    // keeps the callback from holding the bubble alive.
    timeline->onComplete = [weak = std::weak_ptr<rt::DisplayObject>(shared_from_this())] {
        if (auto self = weak.lock())
            self->setVisible(false);
    };
    return timeline;
}

std::shared_ptr<rt::Animatable> VDialogueBubble::play(const StoryStepDialogue& dialogue) {
    auto animation = makePlay(dialogue);
    rt::Loop::current().juggler().add(animation);
    return animation;
}

std::shared_ptr<rt::Animatable> VDialogueBubble::hide() {
    auto animation = makeHide();
    rt::Loop::current().juggler().add(animation);
    return animation;
}

void VDialogueBubble::hideImmediate() {
    const std::vector<std::shared_ptr<rt::DisplayObject>> faded{lineText, titleBackground, title};
    for (const auto& part : faded)
        if (part)
            part->setAlpha(0);
    line->setScale(SCALE_CLOSED);
    line->setAlpha(0);
    setVisible(false);
}

void VDialogueBubble::resize(double width, double height) {
    VContainer::resize(width, height);
    reposition();
}

void VDialogueBubble::reposition() {
    const double width = std::max(0.0, w()), height = std::max(0.0, h());
    if (lineBackground)
        orvane::Container::setWidth(*lineBackground, width), orvane::Container::setHeight(*lineBackground, height);
    if (lineText) {
        lineText->setPosition(spacing.paddingL, spacing.paddingT);
        lineText->setWidth(std::max(0.0, width - spacing.paddingH()));
        lineText->setHeight(std::max(0.0, height - spacing.paddingV()));
    }
    // The outer edge stays put while the body grows.
    line->setPivotX(isLeft ? 0 : width);
    line->setPivotY(std::floor(height / 2));
    // With position equal to pivot, the body covers 0 to width at scale 1. On the right with width
    // 600, scale 0.7 puts the left edge at 600 - 420 = 180 while the right edge stays at 600.
    line->setPosition(isLeft ? 0 : width, std::floor(height / 2));
    // Centres a part on the body's top edge: a height of 60 gives y = -30. With width 600 and a
    // part 200 wide, x is 30 on the left and 600 - 30 - 200 = 370 on the right.
    auto place = [&](rt::DisplayObject& part, double offsetY) {
        const double partW = orvane::Container::getWidth(part);
        const double partH = orvane::Container::getHeight(part);
        part.setX(isLeft ? TITLE_INSET : width - TITLE_INSET - partW);
        part.setY(-std::floor(partH / 2) + offsetY);
    };
    if (titleBackground)
        place(*titleBackground, 0);
    if (title)
        place(*title, titleOffsetY);
}

} // namespace match3
