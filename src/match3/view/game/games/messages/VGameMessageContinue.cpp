/*
 * Lays out a banner with up to two buttons stacked at its bottom and a label filling the space
 * above them. addClose and addPlay may run in any combination, and setup then places whatever was
 * added. A click goes straight to the matching callback.
 */
#include "match3/view/game/games/messages/VGameMessageContinue.h"

#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <cmath>

namespace match3 {

void VGameMessageContinue::addClose(const std::shared_ptr<orvane::Button>& button) {
    close = button;
    addChild(button);
    close->click = [this] {
        if (abandonFn)
            abandonFn();
    };
}

void VGameMessageContinue::addPlay(const std::shared_ptr<orvane::Button>& button) {
    play = button;
    addChild(button);
    play->click = [this] {
        // The booster is read at the moment of the click, so one assigned after addPlay is still
        // the one handed over. An unset callback makes the click do nothing.
        if (continueFn)
            continueFn(booster, play.get());
    };
}

void VGameMessageContinue::setup(const Data& data) {
    VGameMessage::setup(data);
    if (label)
        label->setText("!So close...");
    relayout();
}

void VGameMessageContinue::relayout() {
    VGameMessage::relayout();
    if (close) {
        close->setX(std::floor((w() - orvane::Container::getWidth(*close)) / 2));
        close->setY(h() - spacing.paddingB - orvane::Container::getHeight(*close));
    }
    // This comes after the close block because it reads the y set there. With a height of 400,
    // paddingB 20, gap 10 and a close button 60 high, close lands at 320 and a play button 80 high
    // at 310 - 80 = 230. A label at 40 then gets 230 - 10 - 40 = 180. The clamp to 0 keeps a
    // crowded banner from giving the label a negative height.
    if (play) {
        play->setX(std::floor((w() - orvane::Container::getWidth(*play)) / 2));
        const double bottom = close ? close->y() - spacing.gap : h() - spacing.paddingB;
        play->setY(bottom - orvane::Container::getHeight(*play));
        if (label)
            label->setHeight(std::max(0.0, play->y() - spacing.gap - label->y()));
    }
}

} // namespace match3
