/*
 * Runs the dialogue overlay: two dark blinds, a foreground with a character group and a bubble for
 * each side, and a skip text. show brings in the blinds and the skip text, play then opens one
 * line at a time and returns a promise for the tap that ends it, and hide takes everything away.
 * isDisplayed tells play whether to fade the foreground in or to change the characters in view.
 * The running line is kept in line_, so that the next one can finish it first.
 */
#include "match3/view/story/dialogue/VDialogue.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/view/story/dialogue/StoryViewMakers.h"
#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "match3/view/story/dialogue/VDialogueCharacterGroup.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/display/NextTap.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

namespace {

constexpr std::uint32_t SKIP_COLOR = 0xAAAAAA;

// The default settings are cloned because the theme shares them; changing them directly would
// recolour other texts.
std::shared_ptr<orvane::Text> makeSkip(const std::shared_ptr<orvane::MiniGameTheme>& theme) {
    auto settings = theme->textSettingsDefault->cloneSettings();
    settings->setColor(SKIP_COLOR);
    settings->setHorizontalAlign("right");
    settings->width = 300;
    return theme->createText(settings);
}

std::shared_ptr<rt::Animatable> started(std::shared_ptr<rt::Animatable> animation) {
    rt::Loop::current().juggler().add(animation);
    return animation;
}

} // namespace

VDialogue::VDialogue(CMain* cmain)
    : VContainer(cmain), blindTop(std::make_shared<rt::Quad>(100, 100, 0x000000)),
      blindBot(std::make_shared<rt::Quad>(100, 100, 0x000000)), foreground(std::make_shared<orvane::Container>()),
      groupLeft(std::make_shared<VDialogueCharacterGroup>(cmain, true)),
      groupRight(std::make_shared<VDialogueCharacterGroup>(cmain, false)) {
    StoryViewMakers::install();
    const auto m3 = Match3Theme::of(*cmain);
    bubbleLeft = m3->createDialogueBubble(true);
    bubbleRight = m3->createDialogueBubble(false);
    skip = makeSkip(theme);
    skip->setText(cmain->lang.t("lib.general.skip"));
    spacing.setPadding(20);

    // Later children lie in front: the blinds at the back, then the groups with the bubbles over
    // them, and the skip text on top of all.
    addChild(blindTop);
    addChild(blindBot);
    addChild(foreground);
    foreground->addChild(groupLeft);
    foreground->addChild(groupRight);
    foreground->addChild(bubbleLeft);
    foreground->addChild(bubbleRight);
    addChild(skip);
    skipTouch_.listen(skip);
    skipTouch_.click = [this] { onSkip(); };

    bubbleLeft->hideImmediate();
    bubbleRight->hideImmediate();
    foreground->setAlpha(0);
    skip->setAlpha(0);
    skip->setVisible(false);
    hideImmediate();
}

VDialogue::~VDialogue() = default;

double VDialogue::blindAlpha() const {
    return VTrack::EDITOR_MODE ? BLIND_ALPHA_EDITOR : 1;
}

// With a height of 1000 and blinds of 150, the top one goes to 0 in place and -150 when out, the
// bottom one to 850 and 1000. A negative height counts as 0.
void VDialogue::placeBlinds(bool inPlace) {
    const double height = std::max(0.0, h());
    blindTop->setY(inPlace ? 0 : -blindTop->rect().height);
    blindBot->setY(inPlace ? height - blindBot->rect().height : height);
}

// The blinds slide in first and the skip text fades in only after them, so the whole takes twice
// FADE. The foreground is left alone: the first play fades it in.
std::shared_ptr<rt::Animatable> VDialogue::show() {
    setVisible(true);
    blindTop->setAlpha(blindAlpha());
    blindBot->setAlpha(blindAlpha());
    placeBlinds(false);
    skip->setVisible(true);
    const double height = std::max(0.0, h());
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(rt::Tween::to(blindTop, FADE, {{"y", 0}}), 0);
    timeline->insert(rt::Tween::to(blindBot, FADE, {{"y", height - blindBot->rect().height}}), 0);
    timeline->insert(rt::Tween::to(skip, FADE, {{"alpha", 1}}), FADE);
    return started(timeline);
}

// The reverse of show: foreground and skip text fade out first, then the blinds slide away.
std::shared_ptr<rt::Animatable> VDialogue::hide() {
    const double height = std::max(0.0, h());
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(rt::Tween::to(foreground, FADE, {{"alpha", 0}}), 0);
    timeline->insert(rt::Tween::to(skip, FADE, {{"alpha", 0}}), 0);
    timeline->insert(rt::Tween::to(blindTop, FADE, {{"y", -blindTop->rect().height}}), FADE);
    timeline->insert(rt::Tween::to(blindBot, FADE, {{"y", height}}), FADE);
    // Visibility goes off only at the end, as an invisible view would show none of the fade. The
    // weak hold lets the overlay be freed while the timeline still runs.
    timeline->onComplete = [weak = std::weak_ptr<rt::DisplayObject>(shared_from_this())] {
        auto self = std::static_pointer_cast<VDialogue>(weak.lock());
        if (!self)
            return;
        self->foreground->setVisible(false);
        self->skip->setVisible(false);
        self->setVisible(false);
        self->isDisplayed = false;
    };
    return started(timeline);
}

// Marks the foreground as displayed at once, not when the fade ends, so a play that follows during
// the fade changes the characters instead of opening the foreground again. The tween comes back
// unstarted, for play to place in its timeline.
std::shared_ptr<rt::Animatable> VDialogue::makeShowForeground() {
    isDisplayed = true;
    foreground->setVisible(true);
    return rt::Tween::to(foreground, FADE, {{"alpha", 1}});
}

std::shared_ptr<rt::Animatable> VDialogue::showForeground() {
    return started(makeShowForeground());
}

std::shared_ptr<rt::Animatable> VDialogue::hideForeground() {
    // Cleared before the fade is over, so a line played from now on opens the foreground anew.
    isDisplayed = false;
    auto tween = rt::Tween::to(foreground, FADE, {{"alpha", 0}});
    tween->onComplete = [weak = std::weak_ptr<orvane::Container>(foreground)] {
        if (auto f = weak.lock())
            f->setVisible(false);
    };
    return started(tween);
}

// Puts the overlay in its closed state without animation. The constructor uses it too, before any
// resize has given the overlay its size.
void VDialogue::hideImmediate() {
    placeBlinds(false);
    foreground->setAlpha(0);
    foreground->setVisible(false);
    skip->setAlpha(0);
    skip->setVisible(false);
    isDisplayed = false;
    setVisible(false);
}

orvane::Promise<bool> VDialogue::play(const StoryStepDialogue& dialogue) {
    // The tap is armed before anything moves: a tap during the openings moves on.
    if (nextTap_)
        nextTap_->dispose();
    nextTap_ = std::make_unique<orvane::NextTap>();
    orvane::Deferred<bool> tap;
    // Shared by the copies of the callback below: the next tap and the skip text can both call it,
    // and only the first call resolves the promise.
    auto once = std::make_shared<bool>(false);
    resolveTap_ = [tap, once] {
        if (*once)
            return;
        *once = true;
        tap.resolve(true);
    };
    nextTap_->promise().then([resolve = resolveTap_](bool) { resolve(); });

    // A line tapped away while it opened ends its openings first: left running, they would close
    // this line's bubble or open the last one's over it.
    if (line_ && !line_->isComplete() && !line_->isKilled())
        line_->finish();
    auto timeline = std::make_shared<rt::Timeline>();
    // With the foreground still transparent, the characters are changed with a time of 0 and the
    // fade then reveals them. Otherwise both sides change in view, side by side from 0.
    if (!isDisplayed) {
        groupLeft->playChangeCharacters(dialogue.left, 0);
        groupRight->playChangeCharacters(dialogue.right, 0);
        timeline->append(makeShowForeground());
    } else {
        timeline->insert(groupLeft->playChangeCharacters(dialogue.left), 0);
        timeline->insert(groupRight->playChangeCharacters(dialogue.right), 0);
    }

    // Appended as a block, so talking poses and bubbles start only when the fade or the change of
    // characters is over.
    auto speaking = std::make_shared<rt::Timeline>();
    speaking->insert(groupLeft->playTalking(dialogue.talking), 0);
    speaking->insert(groupRight->playTalking(dialogue.talking), 0);
    // Asked after the groups were given this line's characters. A speaker not found on the left
    // gets the right bubble, even if the right group does not hold him either.
    const bool left = groupLeft->hasCharacter(dialogue.talking);
    const auto& opening = left ? bubbleLeft : bubbleRight;
    const auto& closing = left ? bubbleRight : bubbleLeft;
    // The other side's bubble closes while this one opens, both from the start of the block.
    speaking->insert(closing->makeHide(), 0);
    speaking->insert(opening->makePlay(dialogue), 0);
    timeline->append(speaking);
    line_ = started(timeline);
    return tap.promise();
}

void VDialogue::onSkip() {
    if (skipFn) {
        // Called through a copy, so the function stays alive even if the call replaces or clears
        // skipFn.
        auto fn = skipFn;
        fn();
    }
    // Also ends the line being waited for, as a tap would. Before the first play there is nothing
    // to resolve.
    if (resolveTap_)
        resolveTap_();
}

void VDialogue::resize(double width, double height) {
    VContainer::resize(width, height);
    const orvane::Spacing safe = cmain->getSpacing();
    // Each blind grows by the safe area on its edge, so the part inside the safe area keeps the
    // same share of the height. Sizes come before placeBlinds, which works out the positions from
    // them.
    blindTop->readjustSize(width, height * BLIND_RATIO + safe.paddingT);
    blindBot->readjustSize(width, height * BLIND_RATIO + safe.paddingB);
    placeBlinds(isDisplayed);

    // With a padding of 20 on both sides, a width of 1000 leaves 960 for the groups and bubbles,
    // starting at x 20. A width smaller than the padding gives 0, not a negative size.
    const double inner = std::max(0.0, width - spacing.paddingH());
    for (const auto& group : {groupLeft, groupRight}) {
        group->setPosition(spacing.paddingL, 0);
        group->resize(inner, height);
    }
    for (const auto& bubble : {bubbleLeft, bubbleRight}) {
        bubble->resize(inner, BUBBLE_HEIGHT);
        // The bubbles are placed from the bottom up: at a height of 1000, with padding 20 and a
        // safe area of 30, their lower edge lies at 950.
        bubble->setPosition(spacing.paddingL, height - spacing.paddingB - safe.paddingB - BUBBLE_HEIGHT);
    }
    // Subtracting the text's own width keeps its right edge at SKIP_INSET from the screen's edge,
    // however wide the text is.
    skip->setPosition(width - SKIP_INSET - skip->width(), SKIP_INSET + safe.paddingT);
}

// The tap and touch listeners are disposed of before the base class takes the container down, so
// no input reaches a view that is half gone.
void VDialogue::dispose() {
    if (nextTap_)
        nextTap_->dispose();
    nextTap_.reset();
    line_.reset();
    skipTouch_.dispose();
    VContainer::dispose();
}

} // namespace match3
