/*
 * Runs a banner from setup through playShow to playHide. Showing adds it to the game screen and
 * subscribes it to the scene's resize signal; hiding or destruction ends that subscription. Size
 * changes go through setW and setH, which both call relayout to fit the background and label.
 */
#include "match3/view/game/games/messages/VGameMessage.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/game/games/VGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/display/TouchListener.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

// The left and right padding of 60 narrows the label in relayout.
VGameMessage::VGameMessage(CMain* cmain) : VContainer(cmain) {
    spacing.setPadding(60);
    spacing.gap = 20;
}

VGameMessage::~VGameMessage() {
    unfollow();
}

void VGameMessage::addBackground(const std::shared_ptr<rt::DisplayObject>& display) {
    background = display;
    addChild(display);
}

void VGameMessage::addLabel(const std::shared_ptr<orvane::Text>& text) {
    label = text;
    addChild(text);
}

// The listener is made here, once, because shared_from_this does not work in a constructor; the
// banner must therefore be owned by a shared_ptr. The click reads skipFn at the time of the tap,
// so a later setup takes effect without a new listener.
void VGameMessage::setup(const Data& data) {
    crun = data.crun;
    game = data.game;
    vgame = data.vgame;
    skipFn = data.skipFn;
    if (!touchListener) {
        touchListener = std::make_unique<orvane::TouchListener>(shared_from_this());
        std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
        touchListener->click = [weak, this] {
            if (!weak.expired() && skipFn)
                skipFn();
        };
    }
}

std::string VGameMessage::t(const std::string& key) const {
    return cmain->lang.t(key);
}

// Any earlier subscription is dropped first, so the banner holds one slot at most. Without a scene
// it is sized once from the game screen and follows nothing.
void VGameMessage::follow() {
    unfollow();
    const std::shared_ptr<orvane::MiniGameScene> scene = cmain->scene;
    if (!scene) {
        if (vgame)
            onResize(vgame->w(), vgame->h());
        return;
    }
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    const rt::SlotId id = scene->signalResized.add([weak](double width, double height) {
        if (auto self = weak.lock())
            static_cast<VGameMessage&>(*self).onResize(width, height);
    });
    std::weak_ptr<orvane::MiniGameScene> owner = scene;
    // The scene is held weakly: if it is gone, its signal went with it and there is nothing to
    // remove.
    unfollow_ = [owner, id] {
        if (auto host = owner.lock())
            host->signalResized.remove(id);
    };
    // The signal reports later changes only, so the current size is applied by hand.
    onResize(scene->width, scene->height);
}

void VGameMessage::unfollow() {
    if (unfollow_) {
        unfollow_();
        unfollow_ = nullptr;
    }
}

// The y is the screen's middle, and setH keeps the pivot at half the banner's height, so the two
// midlines meet and scaleY opens it evenly up and down.
void VGameMessage::onResize(double width, double height) {
    setW(std::floor(width));
    setX(0);
    setY(std::floor(height / 2));
}

void VGameMessage::setW(double value) {
    VContainer::setW(value);
    relayout();
}

void VGameMessage::setH(double value) {
    VContainer::setH(value);
    setPivotY(std::floor(h() / 2));
    relayout();
}

// The label's width is set before its height is measured, since wrapping can change the height. A
// width of 400 leaves 400 - 60 - 60 = 280 for the text, and a banner narrower than its padding
// leaves 0.
void VGameMessage::relayout() {
    if (background) {
        orvane::Container::setWidth(*background, w());
        orvane::Container::setHeight(*background, h());
    }
    if (label) {
        label->setX(spacing.paddingL);
        label->setWidth(std::max(0.0, w() - spacing.paddingL - spacing.paddingR));
        label->setY(std::floor((h() - orvane::Container::getHeight(*label)) / 2));
    }
}

std::shared_ptr<rt::Animatable> VGameMessage::playShow() {
    auto self = std::static_pointer_cast<VGameMessage>(shared_from_this());
    auto line = std::make_shared<rt::Timeline>();
    // The attaching happens in onStart, so it waits until the timeline plays and not merely until
    // playShow is called. The captured pointer keeps the banner alive meanwhile.
    auto begin = rt::Tween::set(self, {{"scaleY", 0}});
    begin->onStart = [self] {
        if (self->vgame)
            self->vgame->addChild(self);
        self->follow();
        self->setVisible(true);
        self->setScaleY(0);
    };
    line->append(begin);
    line->append(rt::Tween::to(self, 0.5, {{"scaleY", 1}}));
    rt::Loop::current().juggler().add(line);
    return line;
}

std::shared_ptr<rt::Animatable> VGameMessage::playHide() {
    auto self = std::static_pointer_cast<VGameMessage>(shared_from_this());
    auto shrink = rt::Tween::to(self, 0.5, {{"scaleY", 0}});
    // The banner stays subscribed while it shrinks, so a resize during the closing half second
    // still moves it.
    shrink->onComplete = [self] {
        self->unfollow();
        self->removeFromParent();
    };
    rt::Loop::current().juggler().add(shrink);
    return shrink;
}

} // namespace match3
