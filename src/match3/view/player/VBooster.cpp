/*
 * Ties a button's selection and badge text to a Booster. setup() stores the booster, builds the
 * parts on its first call and subscribes update() to signalChanged, so a later change of the model
 * reaches the screen without a call from outside. A tap leaves through onTap() to the click
 * function and alters no look itself; the look follows once the booster signals. A new setup(),
 * cleanup(), dispose() and the destructor each end the subscription through unsubscribe().
 */
#include "match3/view/player/VBooster.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/player/Booster.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"

#include <stdexcept>
#include <string>

namespace match3 {

namespace {

constexpr double kSize = 150;
constexpr double kBadge = 50;

// Runs inside the constructor's initialiser list, where the app is dereferenced before any
// constructor body could check it; a null app therefore throws here.
std::shared_ptr<Match3Theme> themeOf(CMain* cmain) {
    if (!cmain)
        throw std::logic_error("VBooster: no app");
    return Match3Theme::of(*cmain);
}

} // namespace

VBooster::VBooster(CMain* cmain, bool ingame) : cmain(cmain), theme(themeOf(cmain)), ingame(ingame) {}

VBooster::~VBooster() {
    unsubscribe();
}

void VBooster::setup(const Data& data) {
    // The old subscription ends before the booster is replaced, so a repeated setup() never leaves
    // two slots calling update(). When the new booster is null, the throw below leaves the button
    // unsubscribed.
    unsubscribe();
    booster = data.booster;
    clickFn = data.clickFn;
    if (!booster)
        throw std::logic_error("VBooster.setup: no booster");
    if (!built_) {
        built_ = true;
        createDisplay();
    }
    click = [this] { return onTap(); };
    // Kept apart from the public booster field, so that the slot is removed from the very object
    // it was added to, even if that field has been changed since.
    subscribed_ = booster;
    changed_ = booster->signalChanged.add([this] { update(); });
    update();
}

void VBooster::cleanup() {
    unsubscribe();
    Button::cleanup();
}

void VBooster::dispose() {
    unsubscribe();
    Button::dispose();
}

// The slot captures this, and the booster may outlive the button, so it has to go before the
// button does. A zero id means no subscription, which makes repeated calls harmless.
void VBooster::unsubscribe() {
    if (subscribed_ && changed_)
        subscribed_->signalChanged.remove(changed_);
    subscribed_.reset();
    changed_ = 0;
}

void VBooster::createDisplay() {
    // Up grey, down darker, off greyer, switched on blue: the on look reads at a glance.
    addBackground(std::make_shared<orvane::ButtonBackgroundQuad>(0xDDDDDD, 0xAAAAAA, 0x999999, 0x3399FF));
    addLabelBackground(std::make_shared<rt::Quad>(kBadge, kBadge, 0x009900));
    auto settings = theme->textSettingsDefault->cloneSettings();
    settings->width = static_cast<std::int32_t>(kBadge);
    settings->height = static_cast<std::int32_t>(kBadge);
    settings->setHorizontalAlign("center");
    settings->setVerticalAlign("center");
    settings->setColor(0xFFFFFF);
    settings->setBold(true);
    addLabel(theme->createText(settings));
    addBoosterIcon();
    // Sized last, because resizing leads to reposition(), which can place only the parts that
    // exist by then.
    resize(kSize, kSize);
}

void VBooster::addLabelBackground(const std::shared_ptr<rt::DisplayObject>& background) {
    if (labelBackground)
        labelBackground->removeFromParent(true);
    labelBackground = background;
    if (labelBackground)
        addChild(labelBackground);
}

void VBooster::addBoosterIcon() {
    if (boosterIcon)
        boosterIcon->removeFromParent(true);
    boosterIcon = theme->createBoosterIcon(*booster);
    if (!boosterIcon)
        return;
    const rt::Rectangle bounds = boosterIcon->getBounds(boosterIcon.get());
    // The bounds need not start at 0: an icon whose own bounds begin at x = -10 and are 80 wide
    // gets the pivot -10 + 40 = 30, its true middle.
    boosterIcon->setPivotX(bounds.x + orvane::Spacing::integerHalf(bounds.width));
    boosterIcon->setPivotY(bounds.y + orvane::Spacing::integerHalf(bounds.height));
    // Under the badge and its text.
    addChildAt(boosterIcon, background() ? 1 : 0);
}

orvane::Promise<std::shared_ptr<Booster>> VBooster::onTap() {
    if (!clickFn)
        return {};
    return clickFn(booster);
}

void VBooster::update() {
    if (!booster)
        return;
    if (booster->isAvailable()) {
        setSelected(booster->selected());
        setTextLabel(booster->selected() ? "Y" : std::to_string(booster->quantity()));
    } else {
        // Clears the on look whatever booster->selected() says, since a booster that isn't
        // available can't be shown as switched on.
        setSelected(false);
        setTextLabel("+");
    }
}

void VBooster::setW(double value) {
    Button::setW(value);
    reposition();
}

void VBooster::setH(double value) {
    Button::setH(value);
    reposition();
}

void VBooster::reposition() {
    if (boosterIcon)
        boosterIcon->setPosition(orvane::Spacing::integerHalf(w()), orvane::Spacing::integerHalf(h()));
    if (!labelBackground)
        return;
    const double badgeW = Container::getWidth(*labelBackground), badgeH = Container::getHeight(*labelBackground);
    // In a button 150 high the 50-high badge lands at y = 150 - 50 = 100. The label takes the
    // badge's size as well as its position, so its centred text falls in the badge's middle.
    labelBackground->setPosition(0, h() - badgeH);
    if (const auto& text = label()) {
        text->setWidth(badgeW);
        text->setHeight(badgeH);
        text->setPosition(labelBackground->x(), labelBackground->y());
    }
}

} // namespace match3
