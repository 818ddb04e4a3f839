/*
 * Lays out and animates the overlay of one tutorial step: a hero figure with a callout, a
 * gradient, a dimmed layer around the highlighted zone and a line asking for a tap. The add
 * methods hand over the parts, most of which may be missing. update() then places them around the
 * zone the base class returns and stores the resting places that the play methods animate from.
 * Showing, changing and hiding each build a timeline and pass it to play(), which keeps one
 * running at a time. The tap line runs on its own delayed call and fade, started at the end of a
 * show or change.
 */
#include "match3/view/tutorial/VTutorial.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DelayedCall.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

VTutorial::VTutorial() = default;

// The juggler holds running animations apart from this object, so they are killed here lest they
// go on after it is gone.
VTutorial::~VTutorial() {
    if (_delayTapToContinueTween)
        _delayTapToContinueTween->kill();
    if (_tapToContinueFade)
        _tapToContinueFade->kill();
    if (_animation)
        _animation->kill();
}

void VTutorial::addGradient(const std::shared_ptr<rt::DisplayObject>& g) {
    gradient = g;
    gradient->setTouchable(false);
    addChild(gradient);
}

// Without a story controller or a character from it, an empty container takes the hero's place, so
// the callout still has a target and the layout and tweens work unchanged.
void VTutorial::addHero() {
    if (cmain && cmain->vcstory)
        heroCharacter = cmain->vcstory->createVCharacter(true);
    if (heroCharacter)
        heroCharacter->setupCharacter("hero", "happy");
    hero = heroCharacter ? std::shared_ptr<rt::DisplayObject>(heroCharacter.view())
                         : std::make_shared<orvane::Container>();
    // The hero's place is the point it stands on, the middle of the figure: the callout's anchor
    // is that point, not the right edge of the figure's box.
    orvane::Container::setWidth(*hero, 0);
    orvane::Container::setHeight(*hero, 0);
    hero->setTouchable(false);
    addChild(hero);
}

void VTutorial::addCallout(const std::shared_ptr<orvane::Callout>& c) {
    callout = c;
    callout->setTouchable(false);
    // The target is set only if the hero was added earlier; update() sets it again on each layout.
    if (hero)
        callout->setTarget(hero);
    addChild(callout);
}

void VTutorial::addTapToContinue(const std::shared_ptr<orvane::Text>& t) {
    tapToContinue = t;
    tapToContinue->setTouchable(false);
    tapToContinue->setVisible(false);
    tapToContinue->setAlpha(0);
    addChild(tapToContinue);
}

void VTutorial::setText(const std::string& text) {
    if (callout)
        callout->setText(text);
}

rt::Rectangle VTutorial::update() {
    const rt::Rectangle zone = VMiniGameTutorial::update();
    const double width = w();
    const double height = h();
    // Hidden after the base layout has run, so it stays hidden whatever that layout did with it.
    if (arrow)
        arrow->setVisible(false);

    double offsetX = CALLOUT_X;
    double offsetY = CALLOUT_Y;
    std::string placement = "w";
    bool shaded = true;
    heroLeft = true;
    heroX_ = HERO_X;
    double alpha = ALPHA_CLEAR;
    // With no zone the hero keeps the left side and the gradient stays. With a zone on a 1000 ×
    // 2000 screen, a centre at x 300 is below 400, so the hero moves right and the callout's
    // offset and placement are mirrored; a centre at y 1600 is above 1500, so the callout takes
    // its low offset and the gradient is hidden.
    if (!zone.isEmpty()) {
        alpha = ALPHA_DIMMED;
        if (_pixelCenter.x < 0.4 * width) {
            heroLeft = false;
            heroX_ = width - HERO_X;
            offsetX = -CALLOUT_X;
            placement = "e";
        }
        if (_pixelCenter.y > 0.75 * height) {
            offsetY = CALLOUT_Y_LOW;
            shaded = false;
        }
    }
    for (const auto& quad : overlays)
        if (quad)
            quad->setAlpha(alpha);

    if (gradient) {
        // Floored to whole units and placed from the bottom edge: a height of 1201 gives a band of
        // 600 starting at 601, with no gap below.
        const double gradientH = std::floor(height / 2);
        gradient->setPosition(0, height - gradientH);
        orvane::Container::setWidth(*gradient, width);
        orvane::Container::setHeight(*gradient, gradientH);
        gradient->setVisible(shaded);
    }
    if (hero) {
        hero->setPosition(heroX_, height - HERO_BOTTOM);
        // Undoes the scale that an interrupted show or change may have left.
        hero->setScale(1);
    }
    // Facing the screen's middle from either side.
    if (heroCharacter)
        heroCharacter->setSide(heroLeft);
    if (tapToContinue)
        tapToContinue->setPosition(std::floor((width - orvane::Container::getWidth(*tapToContinue)) / 2),
                                   height - TAP_BOTTOM);

    // The dimmed layer scales around the zone's centre.
    layerOverlay->setPivotX(_pixelCenter.x);
    layerOverlay->setPivotY(_pixelCenter.y);
    // With the position equal to the pivot, the layer does not shift at scale 1; at 1.2 a point
    // 100 from the centre is drawn 120 from it.
    layerOverlay->setPosition(_pixelCenter.x, _pixelCenter.y);

    if (callout) {
        if (callout->settings) {
            callout->settings->offsetX = offsetX;
            callout->settings->offsetY = offsetY;
            callout->settings->placement = placement;
        }
        if (hero)
            callout->setTarget(hero);
        callout->position();
        // Read after positioning, as the resting place playChange() returns to.
        calloutX_ = callout->x();
    }
    return zone;
}

std::shared_ptr<rt::Animatable> VTutorial::play(std::shared_ptr<rt::Timeline> timeline) {
    // The old timeline goes before the loop can advance it again, so it cannot overwrite the start
    // values the caller has just set.
    if (_animation)
        _animation->kill();
    _animation = timeline;
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

void VTutorial::setHeroEnabled(bool enabled) {
    if (hero)
        hero->setVisible(enabled);
}

std::shared_ptr<rt::Animatable> VTutorial::playShow() {
    setHeroEnabled(true);
    setVisible(true);
    hideTapToContinue();
    auto timeline = std::make_shared<rt::Timeline>();
    if (layerOverlay->visible()) {
        layerOverlay->setAlpha(0);
        layerOverlay->setScale(1.2);
        timeline->insert(rt::Tween::to(layerOverlay, 0.2, rt::TweenVars{{"alpha", 1}, {"scale", 1}}), 0);
    }
    if (hero) {
        // The current x is taken as the destination, so update() must have placed the hero first:
        // playHide() leaves it 100 further left, and a show from there would end in the wrong
        // place.
        const double x = hero->x();
        hero->setX(x - 100);
        hero->setAlpha(0);
        hero->setScale(0.9);
        timeline->insert(
            rt::Tween::to(hero, 0.3, rt::TweenVars{{"x", x}, {"alpha", 1}, {"scale", 1}}.ease(rt::ease::easeOutBack)),
            0);
    }
    // The callbacks capture a bare this and check this weak pointer before using it. A shared
    // pointer would form a cycle, since the object keeps the timeline that keeps the callback.
    const std::weak_ptr<void> life = weak_from_this();
    if (callout) {
        callout->setVisible(false);
        timeline->call(
            [this, life] {
                if (!life.expired() && callout)
                    callout->show(0.3);
            },
            0.3);
    }
    // By 0.6 s the hero's tween and the callout's 0.3 s appearance, begun at 0.3 s, have both run
    // their time.
    timeline->call(
        [this, life] {
            if (!life.expired())
                scheduleTapToContinue();
        },
        0.6);
    return play(timeline);
}

std::shared_ptr<rt::Animatable> VTutorial::playChange() {
    setHeroEnabled(true);
    hideTapToContinue();
    auto timeline = std::make_shared<rt::Timeline>();
    if (layerOverlay->visible()) {
        layerOverlay->setAlpha(1);
        layerOverlay->setScale(1.2);
        timeline->insert(rt::Tween::to(layerOverlay, 0.2, rt::TweenVars{{"scale", 1}}), 0);
    }
    if (callout) {
        callout->setVisible(true);
        callout->setAlpha(1);
        // Both targets come from the stored resting x, not the current one, so a change that
        // interrupts another does not make the callout drift.
        timeline->insert(rt::Tween::to(callout, 0.1, rt::TweenVars{{"x", calloutX_ - 15}}), 0);
        timeline->insert(rt::Tween::to(callout, 0.5, rt::TweenVars{{"x", calloutX_}}.ease(rt::ease::easeOutBack)), 0.1);
    }
    if (hero) {
        hero->setAlpha(1);
        timeline->insert(rt::Tween::to(hero, 0.1, rt::TweenVars{{"scale", 0.9}}), 0);
        timeline->insert(rt::Tween::to(hero, 0.5, rt::TweenVars{{"scale", 1}}.ease(rt::ease::easeOutBack)), 0.1);
    }
    const std::weak_ptr<void> life = weak_from_this();
    timeline->call(
        [this, life] {
            if (!life.expired())
                scheduleTapToContinue();
        },
        0.6);
    return play(timeline);
}

std::shared_ptr<rt::Animatable> VTutorial::playHide() {
    hideTapToContinue();
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(rt::Tween::to(layerOverlay, 0.15, rt::TweenVars{{"alpha", 0}}), 0);
    if (hero)
        timeline->insert(
            rt::Tween::to(hero, 0.2, rt::TweenVars{{"x", hero->x() - 100}, {"alpha", 0}}.ease(rt::ease::easeInBack)),
            0);
    if (callout)
        callout->hide(0.2);
    const std::weak_ptr<void> life = weak_from_this();
    // Hiding waits for the 0.2 s exits. As it belongs to the timeline, a show started sooner kills
    // it along with the rest.
    timeline->call(
        [this, life] {
            if (life.expired())
                return;
            setHeroEnabled(false);
            setVisible(false);
        },
        0.2);
    return play(timeline);
}

void VTutorial::scheduleTapToContinue() {
    // Clears any earlier wait or fade, so repeated calls leave one pending.
    hideTapToContinue();
    if (!tapToContinue || !trigger.isText(orvane::TutorialOptions::TAP))
        return;
    const std::weak_ptr<void> life = weak_from_this();
    _delayTapToContinueTween = rt::Loop::current().juggler().delayCall(
        [this, life] {
            if (life.expired())
                return;
            // The call has fired, so its handle is dropped and the fade becomes the only thing
            // left to cancel.
            _delayTapToContinueTween.reset();
            tapToContinue->setVisible(true);
            tapToContinue->setAlpha(0);
            // The fade has a delay of its own, so the line starts to appear TAP_DUE + TAP_DELAY
            // after scheduling.
            _tapToContinueFade = rt::Tween::to(tapToContinue, TAP_FADE,
                                               rt::TweenVars{{"alpha", 1}}.delay(TAP_DELAY).ease(rt::ease::linear));
            rt::Loop::current().juggler().add(_tapToContinueFade);
        },
        TAP_DUE);
}

// Kills the wait and the fade before resetting the line, since either could bring it back
// afterwards. Calling it again, or with no line added, does no harm.
void VTutorial::hideTapToContinue() {
    if (_delayTapToContinueTween) {
        _delayTapToContinueTween->kill();
        _delayTapToContinueTween.reset();
    }
    if (_tapToContinueFade) {
        _tapToContinueFade->kill();
        _tapToContinueFade.reset();
    }
    if (tapToContinue) {
        tapToContinue->setVisible(false);
        tapToContinue->setAlpha(0);
    }
}

void VTutorial::cleanup() {
    hideTapToContinue();
    VMiniGameTutorial::cleanup();
}

void VTutorial::dispose() {
    // The object's own animations stop before the base class disposes of the view they move.
    hideTapToContinue();
    if (_animation)
        _animation->kill();
    _animation.reset();
    VMiniGameTutorial::dispose();
}

} // namespace match3
