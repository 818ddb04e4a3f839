/*
 * Turns two buttons and a selected cell into the outcome of one promise, and lays out and fades
 * the banner around them. The add methods attach the parts and setup then starts a fresh deferred,
 * swaps the icon and places everything. A caller takes the promise after setup, because the
 * buttons settle only the newest deferred. Every part is optional to the layout, which runs again
 * on each change of width or height.
 */
#include "match3/view/game/boosters/VBoosterPrompt.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/model/player/Booster.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

VBoosterPrompt::VBoosterPrompt(CMain* cmain) : VContainer(cmain) {
    spacing.setPadding(50);
    spacing.gap = 30;
}

void VBoosterPrompt::addBackground(const std::shared_ptr<rt::DisplayObject>& display) {
    background = display;
    addChild(display);
}

void VBoosterPrompt::addLabel(const std::shared_ptr<orvane::Text>& text) {
    label = text;
    addChild(text);
}

void VBoosterPrompt::addAccept(const std::shared_ptr<orvane::Button>& button) {
    accept = button;
    addChild(button);
    bindButtons();
}

void VBoosterPrompt::addReject(const std::shared_ptr<orvane::Button>& button) {
    reject = button;
    addChild(button);
    bindButtons();
}

// Runs after either button is added and again at set-up. It assigns the click handlers instead of
// adding to them, so repeated calls still leave one answer per tap. The weak pointer guards the
// raw this, since a button may outlive the banner. The banner must already be owned by a
// shared_ptr here, otherwise the weak pointer is empty and the taps do nothing.
void VBoosterPrompt::bindButtons() {
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    if (accept)
        accept->click = [weak, this] {
            if (!weak.expired())
                onAccept();
        };
    if (reject)
        reject->click = [weak, this] {
            if (!weak.expired())
                onReject();
        };
}

void VBoosterPrompt::setup(const Data& data) {
    crun = data.crun;
    booster = data.booster;
    confirmation_ = orvane::Deferred<Cell*>();
    if (icon) {
        icon->removeFromParent(true);
        icon.reset();
    }
    // Only a Match3Theme can make the icon. Under another theme, or without a booster, icon stays
    // null and relayout starts the label at the left padding.
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    if (m3 && booster) {
        icon = m3->createBoosterIcon(*booster);
        if (icon)
            addChild(icon);
    }
    if (label && booster)
        label->setText(cmain->lang.t("boosters." + booster->type + ".description"));
    bindButtons();
    relayout();
}

void VBoosterPrompt::onAccept() {
    // Null when there is no run, no input or no selected cell. The promise is still resolved then,
    // so its listeners must accept a null cell.
    Cell* selected = crun && crun->cinput ? crun->cinput->selectedCell : nullptr;
    confirmation_.resolve(selected);
}

void VBoosterPrompt::onReject() {
    confirmation_.reject("cancelled");
}

std::shared_ptr<rt::Animatable> VBoosterPrompt::playShow() {
    auto self = shared_from_this();
    // Made transparent before the tween's start makes it visible, so the banner does not flash at
    // full alpha.
    setAlpha(0);
    rt::TweenVars in{{"alpha", 1}};
    in.ease(rt::ease::easeOutCubic);
    auto fade = rt::Tween::to(self, 0.5, in);
    fade->onStart = [self] { self->setVisible(true); };
    rt::Loop::current().juggler().add(fade);
    return fade;
}

std::shared_ptr<rt::Animatable> VBoosterPrompt::playHide() {
    auto self = shared_from_this();
    rt::TweenVars out{{"alpha", 0}};
    out.ease(rt::ease::easeInCubic);
    auto fade = rt::Tween::to(self, 0.5, out);
    fade->onComplete = [self] { self->setVisible(false); };
    rt::Loop::current().juggler().add(fade);
    return fade;
}

void VBoosterPrompt::setW(double value) {
    VContainer::setW(value);
    relayout();
}

void VBoosterPrompt::setH(double value) {
    VContainer::setH(value);
    relayout();
}

// Works inwards from both ends and gives the label what is left. With a width of 1000, padding 50,
// gap 30, buttons 100 wide and an icon 80 wide, reject stands at 850, accept at 720 and the icon
// at 50; the label starts at 160 and is 720 - 30 - 160 = 530 wide.
void VBoosterPrompt::relayout() {
    const double W = w();
    const double H = h();
    if (background) {
        orvane::Container::setWidth(*background, W);
        orvane::Container::setHeight(*background, H);
    }
    double acceptLeft = W - spacing.paddingR;
    if (reject) {
        reject->setX(W - spacing.paddingR - orvane::Container::getWidth(*reject));
        reject->setY(std::floor((H - orvane::Container::getHeight(*reject)) / 2));
        acceptLeft = reject->x();
    }
    if (accept) {
        accept->setX(acceptLeft - spacing.gap - orvane::Container::getWidth(*accept));
        accept->setY(std::floor((H - orvane::Container::getHeight(*accept)) / 2));
        acceptLeft = accept->x();
    }
    double labelLeft = spacing.paddingL;
    if (icon) {
        icon->setX(spacing.paddingL);
        icon->setY(std::floor((H - orvane::Container::getHeight(*icon)) / 2));
        labelLeft = icon->x() + orvane::Container::getWidth(*icon) + spacing.gap;
    }
    if (label) {
        label->setPosition(labelLeft, spacing.paddingT);
        // On a banner too narrow for its parts the difference goes negative, so it is held at
        // zero.
        label->setWidth(std::max(0.0, acceptLeft - spacing.gap - labelLeft));
        label->setHeight(std::max(0.0, H - spacing.paddingT - spacing.paddingB));
    }
}

} // namespace match3
