/*
 * Keeps the lives count, title, buy button and countdown in step with a Player. update() rewrites
 * them from the player's current state; besides setup(), it is run by the player's signalChanged,
 * the end of the countdown, being added to the stage and the app's activation. The add methods
 * supply the parts, and the code tolerates a missing one. cleanup() lets go of the player, while
 * the stage and device listeners stay until dispose().
 */
#include "match3/view/player/VLivesDialog.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/player/Player.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/layouts/LayoutVertical.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/Timer.h"
#include "runtime/display/Event.h"

#include <stdexcept>
#include <string>

namespace match3 {

namespace {

constexpr double kPictureY = 400;
constexpr double kNextY = 600;
constexpr double kCountDownGap = 30;

// Makes (x, y) the text's centre: a text 600 wide and 80 high gets the pivot (300, 40). The pivot
// comes from the current size, so set the width first.
void centreOn(rt::DisplayObject& text, double x, double y) {
    text.setPivotX(orvane::Spacing::integerHalf(orvane::Container::getWidth(text)));
    text.setPivotY(orvane::Spacing::integerHalf(orvane::Container::getHeight(text)));
    text.setPosition(x, y);
}

} // namespace

VLivesDialog::VLivesDialog() {
    classNames.push_back("lives");
    // May fire before any setup(); update() returns at once while there is no player.
    stageListener_ = addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { update(); });
}

VLivesDialog::~VLivesDialog() {
    unfollow();
}

CMain* VLivesDialog::app() const {
    return dynamic_cast<CMain*>(game);
}

void VLivesDialog::init() {
    VMiniGameDialog::init();
    buttons->layout = std::make_shared<orvane::LayoutVertical>(buttons.get(), 20, "center", "bottom");
    isModal = true;
    if (CMain* cmain = app())
        if (const auto& device = cmain->external()->device()) {
            // Held weakly, so the dialog doesn't keep the device object alive just to be able to
            // remove its slot later.
            device_ = device;
            activated_ = device->signalActivated.add([this] { update(); });
        }
}

void VLivesDialog::setup(const Data& data) {
    unfollow();
    player = data.player;
    price = data.price;
    buyFn = data.buyFn;
    askFn = data.askFn;
    if (!player)
        throw std::logic_error("VLivesDialog.setup: no player");
    if (buy) {
        CMain* cmain = app();
        buy->setTextTag(cmain ? cmain->lang.number(price) : std::to_string(price));
    }
    if (ask)
        ask->setVisible(false);
    // A reference of its own, because cleanup() resets player before it calls unfollow(), which
    // still needs the object that holds the slot.
    followed_ = player;
    changed_ = player->signalChanged.add([this] { update(); });
    update();
}

void VLivesDialog::unfollow() {
    if (followed_ && changed_)
        followed_->signalChanged.remove(changed_);
    followed_.reset();
    changed_ = 0;
}

void VLivesDialog::cleanup() {
    if (CMain* cmain = app(); cmain && cmain->cassets && player)
        cmain->cassets->unloadLivesDisplay();
    // Released once, whatever number of clean-ups follow.
    player.reset();
    unfollow();
    VMiniGameDialog::cleanup();
}

// The device's slot captures this and is removed only here, so dispose() has to run before the
// dialog is destroyed. The ids are zeroed to keep a second call from removing them again.
void VLivesDialog::dispose() {
    unfollow();
    if (const auto device = device_.lock(); device && activated_)
        device->signalActivated.remove(activated_);
    activated_ = 0;
    if (stageListener_)
        removeEventListener(stageListener_);
    stageListener_ = 0;
    if (timer)
        timer->dispose();
    VMiniGameDialog::dispose();
}

void VLivesDialog::update() {
    if (!player)
        return;
    CMain* cmain = app();
    // Without a match-3 app the language key itself is shown.
    auto text = [cmain](const char* key) { return cmain ? cmain->lang.t(key) : std::string(key); };
    const int count = player->lives();
    const std::int64_t next = player->livesNextTime();
    if (lives)
        lives->setText(std::to_string(count));
    if (title)
        title->setText(text(count == 0 ? "lives.dialog.title.none" : "lives.dialog.title.more"));
    // The refill depends on the count alone, the next-life line on the time alone. With 0 lives
    // and a time ahead, buy is enabled and the line reads "lives.dialog.next"; with 3 lives and a
    // time of 0, buy is disabled and the line reads "lives.dialog.full".
    if (buy)
        buy->setEnabled(count == 0);
    if (lifeNext)
        lifeNext->setText(text(next > 0 ? "lives.dialog.next" : "lives.dialog.full"));
    if (timer) {
        timer->finalText = text("lives.ready");
        timer->setTime(static_cast<double>(next));
    }
}

void VLivesDialog::addDisplay(const std::shared_ptr<rt::DisplayObject>& d) {
    if (display)
        display->removeFromParent(true);
    display = d;
    if (display)
        addChild(display);
}

void VLivesDialog::addLives(const std::shared_ptr<orvane::Text>& text) {
    lives = text;
    if (lives) {
        lives->centerPivot();
        addChild(lives);
    }
}

void VLivesDialog::addLifeNext(const std::shared_ptr<orvane::Text>& text) {
    lifeNext = text;
    if (lifeNext) {
        lifeNext->centerPivot();
        addChild(lifeNext);
    }
}

void VLivesDialog::addCountDown(const std::shared_ptr<orvane::Text>& text) {
    lifeCountDown = text;
    // The old timer drives the old text, so it is disposed of before another is made. A null text
    // leaves no timer, and update() then skips the countdown.
    if (timer)
        timer->dispose();
    timer.reset();
    if (!lifeCountDown)
        return;
    lifeCountDown->centerPivot();
    addChild(lifeCountDown);
    CMain* cmain = app();
    std::shared_ptr<Match3Theme> theme;
    if (cmain)
        theme = std::dynamic_pointer_cast<Match3Theme>(cmain->themeM3);
    timer = std::make_unique<orvane::Timer>(lifeCountDown, cmain ? cmain->lang.t("lives.ready") : "lives.ready",
                                            theme ? theme->getLivesTimeFormat() : "{m}:{s}");
    // When the time runs out the player is read again, which gives the timer the following life's
    // time, if there is one.
    timer->signalComplete.add([this] { update(); });
}

void VLivesDialog::addBuy(const std::shared_ptr<orvane::Button>& button) {
    buy = button;
    if (!buy)
        return;
    buy->click = [this] { return onBuy(); };
    addButton(buy);
}

void VLivesDialog::addAsk(const std::shared_ptr<orvane::Button>& button) {
    ask = button;
    if (!ask)
        return;
    ask->click = [this] { return onAsk(); };
    addButton(ask);
}

orvane::Promise<void> VLivesDialog::onBuy() {
    // Without a function the tap gets an already resolved promise, so nothing is left waiting.
    if (!buyFn)
        return orvane::Promise<void>::resolvedWith();
    return buyFn();
}

orvane::Promise<void> VLivesDialog::onAsk() {
    if (!askFn)
        return orvane::Promise<void>::resolvedWith();
    return askFn();
}

void VLivesDialog::resize(double width, double height) {
    VMiniGameDialog::resize(width, height);
    const double middle = orvane::Spacing::integerHalf(width);
    if (display)
        display->setPosition(middle, kPictureY);
    if (lives) {
        const double cx = display ? display->x() : middle;
        const double cy = display ? display->y() : kPictureY;
        // The offsets count from the picture's position: in a dialog 800 wide, offsets of 10 and
        // -20 put the count at (410, 380).
        lives->setPosition(cx + livesOffsetX, cy + livesOffsetY);
    }
    if (lifeNext) {
        lifeNext->setWidth(innerW());
        centreOn(*lifeNext, middle, kNextY);
    }
    if (lifeCountDown) {
        lifeCountDown->setWidth(innerW());
        // Its top 30 below the bottom of the next-life text.
        const double above = lifeNext ? lifeNext->y() - lifeNext->pivotY() + lifeNext->height() : kNextY;
        centreOn(*lifeCountDown, middle, 0);
        // centreOn() served for the pivot and x; its y of 0 is replaced here. With a next-life
        // text 80 high at y 600, the bottom is 600 - 40 + 80 = 640; a countdown 60 high then gets
        // y = 640 + 30 + 30 = 700 and its top at 670.
        lifeCountDown->setY(above + kCountDownGap + lifeCountDown->pivotY());
    }
}

} // namespace match3
