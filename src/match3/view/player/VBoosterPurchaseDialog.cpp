/*
 * Presents one pack and hands its purchase to a callback. init() builds the texts and the button,
 * setup() fills them for a given pack and swaps the picture, and beforeShow() allows a purchase
 * again. init() has to come before setup(), which uses description, amount and purchase without
 * null checks. A tap reaches onPurchase(), where purchased_ decides whether purchaseFn may run.
 * cleanup() drops the pack, the callback and the picture, so another setup() is needed before the
 * dialog can sell again.
 */
#include "match3/view/player/VBoosterPurchaseDialog.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.player.VBoosterPurchaseDialog"));
    return log;
}

} // namespace

VBoosterPurchaseDialog::VBoosterPurchaseDialog() {
    classNames.push_back("boosters.purchase");
}

VBoosterPurchaseDialog::~VBoosterPurchaseDialog() = default;

CMain* VBoosterPurchaseDialog::app() const {
    auto* cmain = dynamic_cast<CMain*>(game);
    if (!cmain)
        throw std::logic_error("VBoosterPurchaseDialog: the dialog belongs to no match-3 app");
    return cmain;
}

void VBoosterPurchaseDialog::init() {
    VMiniGameDialog::init();
    if (settings)
        settings->isCloseableOutside = false;
    isModal = true;
    createDisplay();
}

void VBoosterPurchaseDialog::createDisplay() {
    const auto theme = Match3Theme::of(*app());
    description = addChild(theme->createText());
    amount = addChild(theme->createBoosterPurchaseAmountText());
    amount->centerPivot();
    purchase = theme->createButtonPurchase();
    purchase->click = [this] { return onPurchase(); };
    addButton(purchase);
}

void VBoosterPurchaseDialog::setup(const Data& data) {
    booster = data.booster;
    pack = data.pack;
    purchaseFn = data.purchaseFn;
    if (!booster || !pack)
        throw std::logic_error("VBoosterPurchaseDialog.setup: no booster or no pack");
    CMain* cmain = app();
    // The last picture goes before the new one is looked up, so a booster without a texture shows
    // none instead of the previous booster's.
    if (display) {
        display->removeFromParent(true);
        display.reset();
    }
    if (const auto texture = cmain->cassets ? cmain->cassets->getBoosterPurchase(*booster) : nullptr) {
        display = std::make_shared<orvane::Image>(texture);
        display->centerPivot();
        // Under the texts and the buttons: just beneath the child below the description.
        const int below = std::max(0, getChildIndex(description.get()) - 1);
        // With the description at index 4 the picture goes in at 3 and the child that was there
        // moves up; with the description at 0 the clamp gives 0 instead of -1.
        addChildAt(display, below);
    }
    const std::string key = "boosters." + booster->type;
    if (title)
        title->setText(cmain->lang.t(key + ".name"));
    description->setText(cmain->lang.t(key + ".description"));
    amount->setText("x" + std::to_string(pack->quantity));
    // The pivot was centred for the earlier text, so it is worked out again once the new amount is
    // set.
    amount->centerPivot();
    purchase->setTextLabel(cmain->lang.t("lib.general.buy"));
    // Rounded to the nearest whole number, halves away from zero: a price of 99.5 would read 100.
    purchase->setTextTag(std::to_string(static_cast<unsigned long long>(std::llround(pack->price))));
}

void VBoosterPurchaseDialog::cleanup() {
    if (booster) {
        // Cast directly because app() throws: without a match-3 app the release is skipped and the
        // rest of the clean-up still runs. It must precede booster.reset(), as the booster tells
        // which picture to unload.
        if (auto* cmain = dynamic_cast<CMain*>(game); cmain && cmain->cassets)
            cmain->cassets->unloadBoosterPurchase(*booster);
    }
    if (display) {
        display->removeFromParent(true);
        display.reset();
    }
    booster.reset();
    pack.reset();
    purchaseFn = nullptr;
    VMiniGameDialog::cleanup();
}

void VBoosterPurchaseDialog::resize(double width, double height) {
    VMiniGameDialog::resize(width, height);
    const double middle = orvane::Spacing::integerHalf(w());
    if (display)
        display->setPosition(middle, 500);
    if (amount)
        amount->setPosition(middle + 250, 670);
    if (description) {
        description->setX(innerL());
        description->setWidth(innerW());
        description->setHeight(150);
        description->setY(780);
    }
}

void VBoosterPurchaseDialog::beforeShow() {
    purchased_ = false;
    VMiniGameDialog::beforeShow();
}

bool VBoosterPurchaseDialog::onPurchase() {
    if (purchased_) {
        log().warn("onPurchase: this showing has already bought its pack");
        return false;
    }
    // Checked before the flag is set, so a tap with nothing to buy doesn't use up the showing's
    // purchase.
    if (!purchaseFn || !pack)
        return false;
    // Set before the call, so that a second tap handled while purchaseFn is still running is
    // turned away instead of buying twice.
    purchased_ = true;
    const bool bought = purchaseFn(*pack);
    // Refused: the player may buy coins and try again.
    if (!bought)
        purchased_ = false;
    return bought;
}

} // namespace match3
