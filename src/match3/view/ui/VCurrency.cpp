/*
 * Lays out a badge as icon, label and optional add sign, and hands the player to the shell's badge
 * wrapped as an account. Changes of icon, sign or size end in reposition(), which places the sign
 * and then fits the label into what remains.
 */
#include "match3/view/ui/VCurrency.h"

#include "match3/view/ui/PlayerAccount.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>
#include <cmath>

namespace match3 {

VCurrency::VCurrency(std::shared_ptr<Match3Theme> theme) : theme(std::move(theme)) {}

void VCurrency::addIcon(const std::shared_ptr<rt::DisplayObject>& icon) {
    Button::addIcon(icon);
    iconInLayout = false;
    reposition();
}

void VCurrency::addPlus(const std::shared_ptr<rt::DisplayObject>& display) {
    if (plus)
        plus->removeFromParent(true);
    plus = display;
    if (plus) {
        // The measured width includes the scale while a pivot is in unscaled units, so the scale
        // is divided out: 50 wide at scale 0.5 gives a pivot of 50.
        plus->setPivotX(std::floor(orvane::Container::getWidth(*plus) / plus->scaleX() / 2));
        plus->setPivotY(std::floor(orvane::Container::getHeight(*plus) / plus->scaleY() / 2));
        addChild(plus);
    }
    reposition();
}

void VCurrency::setup(const Data& data) {
    // Set before the base setup runs, so that an update made from there already reads the new
    // player.
    player = data.member;
    orvane::VMiniGameCurrency::Data base;
    base.member = player ? std::make_shared<PlayerAccount>(player) : nullptr;
    base.clickFn = data.clickFn;
    orvane::VMiniGameCurrency::setup(base);
}

void VCurrency::setW(double value) {
    Button::setW(value);
    reposition();
}

void VCurrency::setH(double value) {
    Button::setH(value);
    reposition();
}

void VCurrency::reposition() {
    if (plus)
        plus->setPosition(w() + plusOffsetX, std::floor(h() / 2) + plusOffsetY);
    const auto& text = label();
    if (!text)
        return;
    const auto& shown = icon();
    const double left = shown ? shown->x() + orvane::Container::getWidth(*shown) - shown->pivotX() : innerL();
    text->setX(left);
    // The label stops at the sign's left edge: with w() 200, pivot 20 and offset 5 the sign begins
    // at 185, and an icon ending at 40 leaves a width of 145. A badge too narrow for both gets 0,
    // not a negative width.
    const double end = w() - (plus ? plus->pivotX() - plusOffsetX : 0);
    text->setWidth(std::max(0.0, end - left));
}

} // namespace match3
