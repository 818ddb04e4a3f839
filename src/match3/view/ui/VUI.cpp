/*
 * Builds the badges and buttons from the theme, lays them out inside an edge of 50 and routes
 * their clicks to the given handlers or to its own defaults. The constructor makes the children,
 * setup() then gives them the player and the handlers, and resize() places them. The coin badge
 * can move between this container and the modal layer; lifts_ counts the requests, and resize()
 * consults it to choose the badge's height.
 */
#include "match3/view/ui/VUI.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/ui/VLives.h"
#include "match3/view/ui/VPremium.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/IMiniGamePayments.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenVars.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace match3 {

namespace {

constexpr double kShowTime = 0.7;
constexpr double kHideTime = 0.3;
constexpr int kEdge = 50;

// Passes a theme's product through or throws with its name in the message, so the constructor can
// use the pointers without testing them. The coin badge also fails here when the theme's object is
// not a VPremium, since the cast then yields null.
template <class T> std::shared_ptr<T> required(std::shared_ptr<T> made, const char* what) {
    if (!made)
        throw std::logic_error(std::string("VUI: the theme made no ") + what);
    return made;
}

} // namespace

VUI::VUI(CMain* cmain) : VContainer(cmain) {
    spacing.setPadding(kEdge);
    spacing.gap = 30;
    const auto m3 = Match3Theme::of(*cmain);
    lives = required(m3->createCurrencyLives(), "lives badge");
    premium = required(std::dynamic_pointer_cast<VPremium>(m3->createCurrencyPremium()), "coin badge");
    premium->minClickDisabledTime = PREMIUM_CLICK_MIN_MS;
    premium->maxClickDisabledTime = PREMIUM_CLICK_MAX_MS;
    premium->click = [this] { return onBank(); };
    play = required(m3->createTrackButtonPlay(), "play button");
    play->click = [this] { return onPlay(); };
    options = required(m3->createTrackButtonOptions(), "options button");
    options->click = [this] { return onOptions(); };
    addChild(lives);
    addChild(premium);
    addChild(play);
    addChild(options);
}

VUI::~VUI() = default;

void VUI::setup(const Data& data) {
    player = data.player;
    livesFn = data.livesFn;
    premiumFn = data.premiumFn;
    playFn = data.playFn;
    lives->setup(VCurrency::Data{player, livesFn});
    // An empty premiumFn falls back to onBank(), so the badge still leads to the payments.
    premium->setup(
        VCurrency::Data{player, premiumFn ? premiumFn : orvane::Button::ClickHandler([this] { return onBank(); })});
}

void VUI::resize(double width, double height) {
    VContainer::resize(width, height);
    premium->setPosition(spacing.paddingL, spacing.paddingT);
    // A lifted badge no longer gets the safe-area shift that VCMain gives the whole HUD, so it is
    // added here: a safe top of 40 puts the badge at 90.
    if (lifts_ > 0)
        premium->setY(spacing.paddingT + cmain->getSpacing().paddingT);
    double gap = spacing.gap;
    // An icon hanging out to the left of the lives badge widens the gap, and so does a sign
    // hanging out of the coin badge: 30 becomes 50 for an icon offset of -20, then 69 for a sign
    // with pivot 15 and offset 4.
    if (lives->iconOffsetX < 0)
        gap -= lives->iconOffsetX;
    if (premium->plus)
        gap += premium->plus->pivotX() + premium->plusOffsetX;
    lives->setPosition(spacing.paddingL + premium->w() + gap, spacing.paddingT);
    play->setPosition(width - spacing.paddingR - play->w(), height - spacing.paddingB - play->h());
    options->setPosition(width - spacing.paddingR - options->w(), spacing.paddingT);
}

std::shared_ptr<rt::Animatable> VUI::show() {
    // Needed before the fade, since a completed hide() leaves the HUD invisible and alpha alone
    // would not bring it back.
    setVisible(true);
    auto self = shared_from_this();
    return rt::Loop::current().juggler().to(self, kShowTime, rt::TweenVars{{"alpha", 1}});
}

std::shared_ptr<rt::Animatable> VUI::hide() {
    auto self = shared_from_this();
    auto tween = rt::Loop::current().juggler().to(self, kHideTime, rt::TweenVars{{"alpha", 0}});
    std::weak_ptr<rt::DisplayObject> weak = self;
    // The callback holds the HUD weakly and tests the alpha, so a HUD that show() has begun to
    // raise again stays visible.
    tween->onComplete = [weak] {
        if (const auto hud = weak.lock())
            if (hud->alpha() <= 0)
                hud->setVisible(false);
    };
    return tween;
}

void VUI::showPremiumFront() {
    // Only the first lift moves the badge. The count goes up before the root is looked up, so a
    // lift that finds no root is still matched by its drop.
    if (++lifts_ > 1)
        return;
    auto* host = dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
    const auto root = host ? host->root() : nullptr;
    if (!root)
        return;
    root->layerModal->addChild(premium);
    premium->setY(spacing.paddingT + cmain->getSpacing().paddingT);
    // Under the overlay the options button cannot be reached; hidden, it does not show through
    // beside the close button of the dialog in front.
    if (options)
        options->setVisible(false);
}

void VUI::showPremiumBack() {
    // A drop without a lift is ignored, so the count never falls below 0. After two lifts the
    // first drop leaves 1 and returns; the second reaches 0 and brings the badge back.
    if (lifts_ == 0 || --lifts_ > 0)
        return;
    // Back in its place among the HUD's children, after the lives badge.
    addChildAt(premium, std::min(1, numChildren()));
    premium->setY(spacing.paddingT);
    if (options)
        options->setVisible(true);
}

std::shared_ptr<orvane::Container> VUI::view() {
    return std::static_pointer_cast<orvane::Container>(shared_from_this());
}

std::shared_ptr<rt::DisplayObject> VUI::premiumIcon() {
    // A badge without an icon stands in for it.
    return premium->icon() ? premium->icon() : premium;
}

std::shared_ptr<rt::DisplayObject> VUI::livesIcon() {
    return lives->icon() ? lives->icon() : lives;
}

std::shared_ptr<rt::DisplayObject> VUI::playButton() {
    return play;
}

orvane::Promise<void> VUI::onPlay() {
    if (!playFn)
        return orvane::Promise<void>::resolvedWith();
    return playFn();
}

orvane::Promise<void> VUI::onBank() {
    if (!cmain->cpayments)
        return orvane::Promise<void>::resolvedWith();
    return cmain->cpayments->showPayments();
}

orvane::Promise<void> VUI::onOptions() {
    auto* host = dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
    if (!host)
        return orvane::Promise<void>::resolvedWith();
    // The empty then() drops the dialog, because the click needs a promise without a value.
    return host->showOptions(true).then([](const std::shared_ptr<orvane::VMiniGameDialog>&) {});
}

void VUI::dispose() {
    // The badge may be on the modal layer.
    if (premium && premium->parent() != this)
        premium->removeFromParent(true);
    // With the count at 0, a drop that arrives late returns at once and does not put the badge
    // back into a disposed HUD.
    lifts_ = 0;
    VContainer::dispose();
}

} // namespace match3
